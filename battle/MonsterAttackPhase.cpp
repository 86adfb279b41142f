/*
 * Plays the monsters' turn in the constructor: it takes an attacker, scores each party member and
 * strikes the best one. The message and the successor are then worked out from the result of that
 * blow.
 */
#include "battle/MonsterAttackPhase.h"

#include "battle/AdventurerSelectPhase.h"
#include "battle/AttackMessage.h"
#include "battle/Battle.h"
#include "battle/BattleLosePhase.h"
#include "creatures/Adventurer.h"
#include "creatures/Monster.h"
#include "creatures/PartyManager.h"
#include "engine/core/Math.h"

float MonsterAttackPhase::targetScore(const Adventurer& member) {
    // Below the starting best of 0, so a dead member is not chosen.
    if (member.getHealth() == 0) {
        return -1.0f;
    }
    const float attack = static_cast<float>(member.getAttack());
    const float health = static_cast<float>(member.getHealth());
    const float maxHealth = static_cast<float>(member.getMaxHealth());
    // Attack 50 with health 50 of 100 gives 0.5 / 0.5 = 1; with health 75 it gives 0.5 / 0.25 = 2.
    // Full health divides by zero, which in floating point is infinity and beats every wounded
    // member.
    return (attack / 100.0f) / (1.0f - health / maxHealth);
}

MonsterAttackPhase::MonsterAttackPhase(Battle* battle) : SpaceBarPhase(battle) {
    attacker = battle->getMonster(
        engine::Math::randomRange(0, static_cast<int>(battle->getMonsterCount())));
    PartyManager& party = PartyManager::getInstance();
    float best = 0.0f;
    for (unsigned i = 0; i < party.getPartySize(); ++i) {
        Adventurer* member = party.getPartyMember(static_cast<int>(i));
        if (member == nullptr) {
            continue;
        }
        float score = targetScore(*member);
        // The strict comparison keeps the earlier member on a tie, including two unhurt ones.
        if (score > best) {
            best = score;
            target = member;
        }
    }
    // Every living member scores above 0 while its attack is above 0; a party whose living
    // members all have no attack would leave no target, and then nobody is struck.
    if (attacker != nullptr && target != nullptr) {
        attackDamage = attacker->doAttack();
        target->damage(attackDamage);
    }
}

std::string MonsterAttackPhase::getMessage() {
    if (attacker == nullptr || target == nullptr) {
        return {};
    }
    return attackMessage(*attacker, *target, attackDamage);
}

BattlePhase* MonsterAttackPhase::getNext() {
    if (!isDone()) {
        return nullptr;
    }
    // The blow has already landed, so this sees its effect. BattleLosePhase reads the target's
    // name, hence the null check.
    if (PartyManager::getInstance().isTotalPartyKill() && target != nullptr) {
        return new BattleLosePhase(getBattle(), target);
    }
    return new AdventurerSelectPhase(getBattle());
}
