/*
 * Keeps the hint line in step with the top scene and turns its text into keys. At each step event
 * followTopScene stores the line to draw and hands the leave question to the input manager.
 * getKeys reads those stored texts back, so it names what was last set, not what the scene would
 * say now. Both texts depend on one layout, which keysOf splits.
 */
#include "scenes/KeyHint.h"

#include "engine/events/Event.h"
#include "engine/graphics/ViewLocation.h"
#include "engine/input/InputManager.h"
#include "scenes/Palette.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"

#include <utility>

namespace {

// Two spaces, because a single one stands between a key and its word.
constexpr const char* PART_SEPARATOR = "  ";

// Printable ASCII without the space, which a line spells out as "space".
bool isKeyCharacter(char ch) {
    return ch > ' ' && ch < 127;
}

// The keys a part of the line starts with ("1 Paladin", "space continue", "1/2 pick").
void addKeysOfPart(const std::string& part, std::vector<KeyHint::Key>& keys) {
    const std::size_t space = part.find(' ');
    const std::string key = part.substr(0, space);
    const std::string word = space == std::string::npos ? "" : part.substr(space + 1);
    if (key == "space") {
        keys.push_back({' ', part});
    } else if (key.size() == 1 && isKeyCharacter(key[0])) {
        keys.push_back({key[0], part});
    } else if (key.size() == 3 && key[1] == '/' && isKeyCharacter(key[0]) &&
               isKeyCharacter(key[2])) {
        keys.push_back({key[0], key.substr(0, 1)});
        keys.push_back({key[2], key.substr(2, 1)});
    }
}

} // namespace

KeyHint::KeyHint() {
    setType("KeyHint");
    setViewObjectLocation(engine::ViewLocation::BOTTOM_RIGHT);
    setColor(Palette::KEY_HINT);
    // Drawn first, so that no text of the game's own is ever covered by it.
    setAltitude(0);
    followTopScene();
}

int KeyHint::eventHandler(const engine::Event* event) {
    if (event->getType() != engine::STEP_EVENT) {
        return 0;
    }
    followTopScene();
    return 1;
}

void KeyHint::draw() {
    if (!engine::InputManager::getInstance().isConfirmingQuit()) {
        TextObject::draw();
    }
}

// Compares the stored texts with what the top scene gives now; any difference means the next step
// will change the picture.
int KeyHint::getFramesUnchanged() const {
    const bool same = hintLine() == getViewString() &&
                      leaveQuestion() == engine::InputManager::getInstance().getQuitConfirmation();
    return ownPromise<KeyHint>(same ? NO_LIMIT : 0);
}

void KeyHint::followTopScene() {
    setViewString(hintLine());
    engine::InputManager::getInstance().setQuitConfirmation(leaveQuestion(), Palette::QUESTION);
}

// Sets the text at once, so getKeys is right before the next step event.
void KeyHint::nameWatcherKeys(std::string line) {
    watcherKeys = std::move(line);
    setViewString(hintLine());
}

std::string KeyHint::hintLine() const {
    if (!watcherKeys.empty()) {
        return watcherKeys;
    }
    const Scene* top = SceneManager::peek();
    std::string hint = top != nullptr ? top->getKeyHint() : std::string();
    // The two spaces make "q quit" a part of its own for keysOf.
    return hint.empty() ? "q quit" : hint + "  q quit";
}

std::string KeyHint::leaveQuestion() const {
    const Scene* top = SceneManager::peek();
    return top != nullptr && top->asksBeforeLeaving() ? LEAVE_QUESTION : "";
}

std::vector<KeyHint::Key> KeyHint::getKeys() const {
    const engine::InputManager& input = engine::InputManager::getInstance();
    if (input.isConfirmingQuit()) {
        return keysOf(input.getQuitConfirmation());
    }
    std::vector<Key> keys = keysOf(getViewString());
    const Scene* top = SceneManager::peek();
    // While the watcher's keys are shown, the scene's answers are left out, as they belong to the
    // game's keys.
    for (Key& key : keys) {
        const std::string answer =
            top != nullptr && watcherKeys.empty() ? top->getAnswerOfKey(key.code) : std::string();
        if (!answer.empty()) {
            // Keeps the label up to its first space: "1" becomes "1 Search for it", and "space
            // continue" keeps "space".
            key.label = key.label.substr(0, key.label.find(' ')) + " " + answer;
        }
    }
    return keys;
}

// "1/2 pick  q quit" splits at index 8 and goes on at 10, giving "1", "2" and "q quit". In the
// leave question, "Leave the game?" starts with no key and adds nothing.
std::vector<KeyHint::Key> KeyHint::keysOf(const std::string& line) {
    std::vector<Key> keys;
    const std::string separator = PART_SEPARATOR;
    for (std::size_t from = 0; from < line.size();) {
        const std::size_t end = line.find(separator, from);
        // Without a further separator the length is huge, and substr stops at the line's end.
        addKeysOfPart(line.substr(from, end - from), keys);
        if (end == std::string::npos) {
            break;
        }
        from = end + separator.size();
    }
    return keys;
}
