/*
 * Formats the state lines from the party's present gold and health and sends them to the log. The
 * step and the ended flag are static, shared by every call: startWalk has to reset them for a new
 * game, and battle and end lines repeat the step that afterStep last stored.
 */
#include "record/StateLine.h"

#include "creatures/Adventurer.h"
#include "creatures/PartyManager.h"
#include "engine/core/LogManager.h"
#include "record/StateLineFormat.h"

#include <cstdio>

using namespace engine;

int StateLine::step = 0;
bool StateLine::ended = false;
std::string StateLine::lastEndLine;

void StateLine::startWalk() {
    step = 0;
    ended = false;
    lastEndLine.clear();
}

std::string StateLine::health() {
    const PartyManager& party = PartyManager::getInstance();
    std::string text;
    for (unsigned i = 0; i < party.getPartySize(); ++i) {
        const Adventurer* member = party.getPartyMember(static_cast<int>(i));
        text += (i == 0 ? "" : " ") + std::to_string(member->getHealth());
    }
    return text;
}

void StateLine::afterStep(int walkStep) {
    step = walkStep;
    LogManager::getInstance().writeLog(STATE_STEP_FORMAT, step,
                                       PartyManager::getInstance().getTreasure(), health().c_str());
}

void StateLine::afterBattle(const std::string& reason) {
    LogManager::getInstance().writeLog(STATE_BATTLE_FORMAT, reason.c_str(), step,
                                       PartyManager::getInstance().getTreasure(), health().c_str());
}

// The first snprintf only measures, so both calls need the same arguments. The string gets one
// byte more for the terminator, which the resize then drops.
std::string StateLine::endLine(const char* how) {
    const std::string members = health();
    const int needed = std::snprintf(nullptr, 0, STATE_END_FORMAT, how, step,
                                     PartyManager::getInstance().getTreasure(), members.c_str());
    std::string line(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(line.data(), line.size(), STATE_END_FORMAT, how, step,
                  PartyManager::getInstance().getTreasure(), members.c_str());
    line.resize(static_cast<size_t>(needed));
    return line;
}

// Setting `ended` is what keeps afterLeaving from adding a "quit" line after an end screen's.
void StateLine::atEnd(const char* how) {
    ended = true;
    lastEndLine = endLine(how);
    // Passed through "%s" so that the finished line is not itself read as a format.
    LogManager::getInstance().writeLog("%s", lastEndLine.c_str());
}

std::string StateLine::leavingLine() {
    return ended ? std::string() : endLine("quit");
}

void StateLine::afterLeaving() {
    if (!ended) {
        atEnd("quit");
    }
}
