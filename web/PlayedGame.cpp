/*
 * Gathers a game code from log lines as they arrive and encodes it on request; without a seed line
 * the result is empty, with a reason.
 */
#include "web/PlayedGame.h"

#include "engine/core/GameManager.h"
#include "engine/core/ReplayLines.h"
#include "record/RulesLine.h"
#include "record/StateLineFormat.h"

using engine::ReplayLines;

void PlayedGame::hearLine(const std::string& line) {
    long long key = 0;
    long long frame = 0;
    RulesLine rules;
    if (!seeded && ReplayLines::readSeed(line, game.seed)) {
        seeded = true;
    } else if (RulesLine::parse(line, rules)) {
        game.rules = rules.rules;
        game.monsters = rules.monsters;
    } else if (ReplayLines::readKey(line, key, frame)) {
        game.keys.push_back({static_cast<long>(frame), static_cast<int>(key)});
    } else if (StateLineFormat::isQuit(line)) {
        // The frame comes from the running game, not from the line, so the line must be heard in
        // the frame it was written.
        game.leftAtFrame = engine::GameManager::getInstance().getStepCount();
    }
}

std::string PlayedGame::code(std::string& why) const {
    if (!seeded) {
        why = "the game's log holds no seed";
        return "";
    }
    return game.encode(why);
}
