/*
 * Moves the party along the corridor on step events, counting down to each step, and lets a random
 * event take over when one starts. While currentEvent is set the countdown rests; the scene polls
 * isDone() on later step events, then finishes the event and looks for a dead party.
 * getFramesUnchanged() predicts what eventHandler() will do next, so a change to one must be
 * matched in the other.
 */
#include "dungeon/DungeonScene.h"

#include "creatures/PartyManager.h"
#include "creatures/PlayerStatView.h"
#include "dungeon/BattleEvent.h"
#include "dungeon/GoldFoundEvent.h"
#include "dungeon/PartyDeathEvent.h"
#include "dungeon/PromptEvent.h"
#include "engine/core/LogManager.h"
#include "engine/core/Math.h"
#include "engine/core/WorldManager.h"
#include "engine/events/Event.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/ViewLocation.h"
#include "record/StateLine.h"
#include "scenes/GameOver.h"
#include "scenes/GameWin.h"
#include "scenes/Palette.h"
#include "scenes/SceneManager.h"
#include "scenes/ScreenLayout.h"

using namespace engine;

DungeonScene::DungeonScene(int length)
    : events{new PartyDeathEvent(), new GoldFoundEvent(), new BattleEvent(), new PromptEvent()},
      length(length), goldView(new ViewObject()) {
    setType("DungeonScene");
    StateLine::startWalk();
    PartyManager& party = PartyManager::getInstance();
    party.startUp();
    const int members = static_cast<int>(party.getPartySize());
    IVector position(ScreenLayout::LEFT_COLUMN, -ScreenLayout::STATUS_LINE_SPACING);
    for (int i = 0; i < members; ++i) {
        // Built from the last member upward, so the party reads top to bottom in its own order.
        // With three members, statViews[0] shows member 2.
        auto* view = new PlayerStatView(party.getPartyMember(members - 1 - i));
        view->setViewObjectLocation(ViewLocation::LEFT_MARGIN);
        view->setPosition(position);
        view->setColor(Palette::STATUS_LINE);
        position = position + IVector(0, -ScreenLayout::STATUS_LINE_SPACING);
        statViews.push_back(view);
        addObject(view);
    }
    goldView->setViewString("Gold: ");
    goldView->setValue(0);
    goldView->setViewObjectLocation(ViewLocation::BOTTOM_LEFT);
    goldView->setColor(Palette::GOLD);
    addObject(goldView);
}

// The events live in the world for the scene's whole life; they go with it.
DungeonScene::~DungeonScene() {
    for (DungeonEvent* event : events) {
        WorldManager::getInstance().markForDelete(event);
    }
}

int DungeonScene::eventHandler(const Event* event) {
    if (Scene::eventHandler(event) != 0) {
        return 1;
    }
    if (event->getType() != STEP_EVENT) {
        return 0;
    }
    PartyManager& party = PartyManager::getInstance();
    // Copied before the walk moves, so gold that changes inside step() shows from the next step
    // event on.
    goldView->setValue(party.getTreasure());
    if (currentEvent == nullptr && walking) {
        if (--stepTimer <= 0) {
            step();
        }
        return 1;
    }
    if (currentEvent != nullptr && currentEvent->isDone()) {
        currentEvent->finish();
        currentEvent = nullptr;
        // Deaths are checked only after an event has finished, so a dead party still sees the last
        // message until its key.
        if (party.isTotalPartyKill()) {
            SceneManager::popKill();
            SceneManager::push(new GameOver());
            StateLine::atEnd(GameEnd::How::Lost);
        }
    }
    return 0;
}

int DungeonScene::getFramesUnchanged() const {
    if (SceneManager::peek() != this) {
        return ownPromise<DungeonScene>(NO_LIMIT);
    }
    // The next step event will copy the treasure into the view and so change the screen.
    if (goldView->getValue() != PartyManager::getInstance().getTreasure()) {
        return 0;
    }
    if (currentEvent == nullptr) {
        // With stepTimer at 30, 29 step events only count down to 1 and the 30th calls step(),
        // hence one less than the timer.
        return ownPromise<DungeonScene>(walking ? stepTimer - 1 : NO_LIMIT);
    }
    return ownPromise<DungeonScene>(currentEvent->isDone() ? 0 : NO_LIMIT);
}

std::string DungeonScene::getKeyHint() const {
    return currentEvent != nullptr ? currentEvent->getKeyHint() : std::string();
}

std::string DungeonScene::getAnswerOfKey(int key) const {
    return currentEvent != nullptr ? currentEvent->getAnswerOfKey(key) : std::string();
}

void DungeonScene::step() {
    // Reloaded before an event can start, so the walk waits the full 30 frames again once that
    // event is over.
    stepTimer = STEP_FRAMES;
    ++steps;
    // The winning step returns before the draw below, so no event starts at the end of the
    // corridor.
    if (steps == length) {
        LogManager::getInstance().writeLog("Pushing game win");
        SceneManager::push(new GameWin());
        StateLine::afterStep(steps);
        StateLine::atEnd(GameEnd::How::Won);
        return;
    }
    DungeonEvent* candidate = events[static_cast<size_t>(Math::randomRange(0, 4))];
    // A probability of 0.4 starts the event on a draw of 0.35 but not on 0.45; the step then
    // passes without one.
    if (candidate->getProbability() >= Math::randomFloat()) {
        currentEvent = candidate;
        currentEvent->start();
    }
    StateLine::afterStep(steps);
}

std::string DungeonScene::progressBar() const {
    std::string bar(static_cast<size_t>(length) + 2, '-');
    bar.front() = '*';
    bar.back() = '*';
    // Length 5 and steps 2 give *--!--*. At steps == length the mark is left out, which would
    // otherwise overwrite the closing star.
    if (steps >= 0 && steps < length) {
        bar[static_cast<size_t>(steps) + 1] = '!';
    }
    return bar;
}

void DungeonScene::draw() {
    GraphicsManager::getInstance().drawString(
        IVector(ScreenLayout::LEFT_COLUMN, ScreenLayout::PROGRESS_BAR_ROW), Justification::Left,
        progressBar(), Palette::PROGRESS_BAR);
}
