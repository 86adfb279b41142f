#pragma once

#include "engine/objects/Object.h"

#include <string>
#include <utility>
#include <vector>

// One screen of the game, itself a world object, grouping child objects whose lifetime ends
// with the scene's. A scene acts only while it is the top of the scene stack; while
// suspended it and its children are still drawn.
//
// The world owns the children. The scene keeps each with the id it had when added, so a child
// that died meanwhile is simply no longer a child, and a newcomer at its address never is.
class Scene : public engine::Object {
public:
    Scene();
    // Hands every living child to the world for deletion, in the order they were added.
    ~Scene() override;

    // Adds an object the world holds; anything else is ignored.
    void addObject(engine::Object* object);
    void removeObject(engine::Object* object);
    bool isChild(const engine::Object* object) const;
    // The living children, in the order they were added.
    unsigned getChildCount() const;
    // Null for an index past the living children.
    engine::Object* getChild(int index) const;

    // 1 while another scene (or none) is on top, 0 while this one is.
    int eventHandler(const engine::Event* event) override;
    // None: a scene by itself draws nothing and does nothing at a step.
    int getFramesUnchanged() const override { return ownPromise<Scene>(NO_LIMIT); }

    // What the keys do on this screen right now, for the hint line; empty when nothing
    // but leaving the game.
    virtual std::string getKeyHint() const { return {}; }
    // The words of what `key` answers on this screen ("Search for it"), for a button that
    // names the key; empty when the hint's own word for it is enough.
    virtual std::string getAnswerOfKey(int /*key*/) const { return {}; }
    // Whether q and Esc ask before leaving the game on this screen, or leave at once.
    virtual bool asksBeforeLeaving() const { return true; }

private:
    using Child = std::pair<engine::Object*, long>;
    static bool isAlive(const Child& child);

    std::vector<Child> children;
};
