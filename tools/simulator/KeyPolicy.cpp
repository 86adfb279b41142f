/*
 * Chooses at most one key per frame from what the game currently shows. chooseKey asks TopScene
 * for the scene: a battle goes on to battleKey, a walk is judged by its current event, and other
 * scenes get no key. battleKey remembers the phase of the previous look in lastPhase, so the
 * once-per-frame calling rhythm is part of how it works. Random attackers and random answers draw
 * from the same generator, so the order of the calls decides both.
 */
#include "tools/simulator/KeyPolicy.h"

#include "battle/AdventurerSelectPhase.h"
#include "battle/Battle.h"
#include "battle/SpaceBarPhase.h"
#include "creatures/Adventurer.h"
#include "creatures/PartyManager.h"
#include "dungeon/DungeonEvent.h"
#include "dungeon/DungeonScene.h"
#include "dungeon/PromptEvent.h"

KeyPolicy::KeyPolicy(AttackerChoice attacker, AnswerChoice answers, unsigned seed)
    : attacker(attacker), answers(answers), random(seed) {}

int KeyPolicy::attackerPosition(AttackerChoice choice, const PartyManager& party,
                                std::mt19937& random) {
    const int size = static_cast<int>(party.getPartySize());
    if (choice == AttackerChoice::Random) {
        // Dead members can be drawn here; only an empty party gives -1.
        return size > 0 ? std::uniform_int_distribution<int>(0, size - 1)(random) : -1;
    }
    int chosen = -1;
    for (int position = 0; position < size; ++position) {
        const Adventurer* member = party.getPartyMember(position);
        if (member == nullptr || member->isDead()) {
            continue;
        }
        if (choice == AttackerChoice::FirstAlive) {
            return position;
        }
        const Adventurer* best = chosen < 0 ? nullptr : party.getPartyMember(chosen);
        // Comparisons are strict, so on a full tie the earlier member stays. With attack/health of
        // 5/10, 7/3 and 7/8, chosen goes 0, 1, 2.
        if (best == nullptr || member->getAttack() > best->getAttack() ||
            (member->getAttack() == best->getAttack() && member->getHealth() > best->getHealth())) {
            chosen = position;
        }
    }
    return chosen;
}

int KeyPolicy::chooseKey() {
    const TopScene::Kind kind = top.look();
    if (kind == TopScene::Battle) {
        return battleKey(static_cast<const Battle*>(top.getScene())->getPhase());
    }
    // Outside a battle the phase is forgotten; a phase of the next battle could sit at the same
    // address and would otherwise pass for one already shown.
    lastPhase = nullptr;
    if (kind != TopScene::Walk) {
        return NO_KEY; // an end screen: its space bar would end the program
    }
    const auto* walk = static_cast<const DungeonScene*>(top.getScene());
    const DungeonEvent* event = walk->getCurrentEvent();
    if (event == nullptr || event->isDone()) {
        return NO_KEY;
    }
    const auto* prompt = dynamic_cast<const PromptEvent*>(event);
    // Only an open question gets an answer key; once answered, the prompt falls through to the
    // space bar like a plain message.
    if (prompt != nullptr && !prompt->isAnswered() &&
        prompt->getPromptKind() != PromptEvent::None) {
        switch (answers) {
        case AnswerChoice::First:
            return '1';
        case AnswerChoice::Second:
            return '2';
        case AnswerChoice::Skip:
            return ' ';
        default:
            return std::uniform_int_distribution<int>(0, 1)(random) == 0 ? '1' : '2';
        }
    }
    return ' ';
}

int KeyPolicy::battleKey(const BattlePhase* phase) {
    // The first look at a phase only records it and presses nothing; the second look at the same
    // phase may press. A second call within one frame would therefore press a frame too early.
    const bool shown = phase != nullptr && phase == lastPhase;
    lastPhase = phase;
    if (!shown) {
        return NO_KEY;
    }
    if (const auto* select = dynamic_cast<const AdventurerSelectPhase*>(phase)) {
        // An attacker is already picked, so another number key is held back.
        if (select->getSelected() != nullptr) {
            return NO_KEY;
        }
        const int position = attackerPosition(attacker, PartyManager::getInstance(), random);
        // Positions count from 0 and keys from '1': position 2 presses '3'.
        return position < 0 ? NO_KEY : '1' + position;
    }
    if (const auto* waiting = dynamic_cast<const SpaceBarPhase*>(phase)) {
        return waiting->isDone() ? NO_KEY : ' ';
    }
    return NO_KEY; // choosing the target: the first monster stands unless a key changes it
}
