#pragma once

#include "dungeon/DungeonEvent.h"

#include <string>

namespace engine {
class TextObject;
}
class Monster;

// A two-choice question: 1 accepts, 2 rejects, and the answer's random outcome replaces the
// question until the space bar closes the prompt. Some outcomes start a battle instead.
class PromptEvent : public DungeonEvent {
public:
    enum Kind { None = 0, Chasm = 1, Beggar = 2, LostCompanion = 3, ImpTheft = 4, Boredom = 5 };

    PromptEvent();
    ~PromptEvent() override;

    void start() override;
    // A prompt closed without an answer is cleared, so no later key applies its outcome.
    void finish() override;
    // Takes 1 or 2 while the prompt runs unanswered, and the space bar once it is answered.
    int eventHandler(const engine::Event* event) override;

    std::string getKeyHint() const override;
    // The option's words without its "1) " while the question is asked: "Search for it".
    std::string getAnswerOfKey(int key) const override;
    // None: only the keys and the walk change it.
    int getFramesUnchanged() const override { return ownPromise<PromptEvent>(NO_LIMIT); }

    void hasAccepted();
    void hasRejected();

    int getPromptKind() const { return promptKind; }
    bool isAnswered() const { return answered; }
    int getStolenGold() const { return stolenGold; }
    int getLostMember() const { return lostMember; }
    const std::string& getQuestion() const { return question; }
    const engine::TextObject& getAcceptText() const { return *acceptText; }
    const engine::TextObject& getRejectText() const { return *rejectText; }

private:
    void hideOptions();
    // Moves the prompt out of the way and pushes a battle against the monster (a random one
    // when none is given), its description telling the story.
    void battle(const std::string& story, Monster* monster = nullptr);

    int homeX;
    int homeY;
    std::string question;
    std::string acceptLabel;
    std::string rejectLabel;
    bool answered = false;
    int promptKind = None;
    int stolenGold = 0;
    // The option texts are world objects like any other: the world deletes them, after the
    // event has marked them on its way out (unless they died first; the ids tell).
    engine::TextObject* rejectText;
    long rejectTextId;
    engine::TextObject* acceptText;
    long acceptTextId;
    int lostMember = 0;
};
