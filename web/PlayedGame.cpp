#include "web/PlayedGame.h"

#include "engine/core/GameManager.h"
#include "record/RulesLine.h"
#include "record/StateLineFormat.h"

#include <cstdio>

void PlayedGame::hearLine(const std::string& line) {
    unsigned seed = 0;
    int key = 0;
    long frame = 0;
    char end = 0;
    RulesLine rules;
    if (!seeded && std::sscanf(line.c_str(), "Random seed %u%c", &seed, &end) == 1) {
        game.seed = seed;
        seeded = true;
    } else if (RulesLine::parse(line, rules)) {
        game.rules = rules.rules;
        game.monsters = rules.monsters;
    } else if (std::sscanf(line.c_str(), "Key %d at frame %ld%c", &key, &frame, &end) == 2) {
        game.keys.push_back({frame, key});
    } else if (StateLineFormat::isQuit(line)) {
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
