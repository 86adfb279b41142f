/*
 * Turns the running game's state into log lines. The walk's step and the game's end are static,
 * shared by all calls: startWalk clears them, afterStep and atEnd set them, and party() joins the
 * step with the party manager's current numbers.
 */
#include "record/StateLine.h"

#include "creatures/Adventurer.h"
#include "creatures/PartyManager.h"
#include "engine/core/LogManager.h"
#include "record/StateLineFormat.h"

using namespace engine;

int StateLine::step = 0;
std::optional<GameEnd> StateLine::end;

void StateLine::startWalk() {
    step = 0;
    end.reset();
}

PartyState StateLine::party() {
    const PartyManager& manager = PartyManager::getInstance();
    PartyState state;
    state.step = step;
    state.gold = manager.getTreasure();
    for (unsigned i = 0; i < manager.getPartySize() && i < state.health.size(); ++i) {
        state.health[i] = manager.getPartyMember(static_cast<int>(i))->getHealth();
    }
    return state;
}

// The step is stored before party() reads it, and later battle and end lines repeat it.
void StateLine::afterStep(int walkStep) {
    step = walkStep;
    LogManager::getInstance().writeLog("%s", StateLineFormat::step(party()).c_str());
}

void StateLine::afterBattle(const std::string& reason) {
    LogManager::getInstance().writeLog("%s", StateLineFormat::battle(reason, party()).c_str());
}

void StateLine::atEnd(GameEnd::How how) {
    end = GameEnd{how, party()};
    LogManager::getInstance().writeLog("%s", StateLineFormat::end(*end).c_str());
}

std::string StateLine::leavingLine() {
    return end ? std::string() : StateLineFormat::end(GameEnd{GameEnd::How::Quit, party()});
}

// An end already recorded stands, so leaving from an end screen adds no second end line.
void StateLine::afterLeaving() {
    if (!end) {
        atEnd(GameEnd::How::Quit);
    }
}
