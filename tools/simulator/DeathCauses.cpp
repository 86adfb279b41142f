/*
 * Turns the texts of party-death messages and prompt outcomes into labels, and lists the labels in
 * a fixed order. The nine party-death labels come from PartyDeathEvent's cause texts, numbered
 * from 1. Matching and listing share one helper for them, so both give identical strings.
 */
#include "tools/simulator/DeathCauses.h"

#include "dungeon/PartyDeathEvent.h"

const std::string DeathCauses::battle = "in battle";
const std::string DeathCauses::chasm = "fell into the chasm";
const std::string DeathCauses::leftBehind = "lost companion left behind";
const std::string DeathCauses::foundDead = "lost companion found dead";
const std::string DeathCauses::otherPrompt = "hurt to death at a prompt";
const std::string DeathCauses::other = "other";

namespace {

constexpr int PARTY_DEATH_CAUSES = 9;

// The event's cause text without its leading space.
std::string partyDeathLabel(int k) {
    // A cause text must hold at least one character, since substr(1) throws on an empty string.
    return PartyDeathEvent::causeText(k).substr(1);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

std::string DeathCauses::ofPartyDeath(const std::string& message) {
    for (int k = 1; k <= PARTY_DEATH_CAUSES; ++k) {
        // The text is compared with its leading space still on; if two causes matched, the lower
        // number would win.
        if (endsWith(message, PartyDeathEvent::causeText(k))) {
            return partyDeathLabel(k);
        }
    }
    return {};
}

std::string DeathCauses::ofPromptOutcome(const std::string& outcome) {
    // This phrase may stand anywhere in the outcome, while the two texts below must equal all of
    // it, so one differing character sends them to otherPrompt.
    if (outcome.find(" has fallen into the chasm") != std::string::npos) {
        return chasm;
    }
    if (outcome == "You leave them behind") {
        return leftBehind;
    }
    if (outcome == "You find them dead.") {
        return foundDead;
    }
    return otherPrompt;
}

const std::vector<std::string>& DeathCauses::all() {
    // Built once, at the first call, from the constants above, which must be constructed by then.
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> list{battle};
        for (int k = 1; k <= PARTY_DEATH_CAUSES; ++k) {
            list.push_back(partyDeathLabel(k));
        }
        list.insert(list.end(), {chasm, leftBehind, foundDead, otherPrompt, other});
        return list;
    }();
    return labels;
}
