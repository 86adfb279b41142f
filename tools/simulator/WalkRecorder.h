#pragma once

#include "start/TopScene.h"
#include "tools/simulator/WalkRecord.h"

#include <string>
#include <vector>

class Adventurer;
class Battle;
class DungeonScene;

// Watches one walk frame by frame and writes down what a careful onlooker would: the battles
// and how they went, who died of what, the prompts with the answer given and the outcome read,
// and how the walk ended.
class WalkRecorder {
public:
    // The walk must be on the scene stack and the party formed.
    explicit WalkRecorder(DungeonScene* walk);

    // Just before a frame, with the key about to be pressed (KeyPolicy::NO_KEY for none).
    void beforeFrame(int key);
    // Just after the frame; true once an end screen is on top and the walk is over.
    bool afterFrame();

    const WalkRecord& getRecord() const { return record; }
    // The record, with the gold of the moment for a walk stopped before its end.
    WalkRecord takeRecord();

private:
    std::string deathCause(bool inBattle) const;
    unsigned livingMembers() const;
    // The text as the player read it, a party member's name at its start made "<member>".
    static std::string withoutNames(const std::string& text);

    // Null once the game-over screen has replaced it (the world deletes it then).
    DungeonScene* walk;
    WalkRecord record;
    TopScene top;
    const Battle* battle = nullptr; // the battle on top at the last look, if any
    // The party as formed at the start; members keep their places for the whole walk.
    std::vector<const Adventurer*> members;
    unsigned alive = 0;     // bit i set while member i lives
    bool answering = false; // a prompt was answered by the key of this frame
};
