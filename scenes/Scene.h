#pragma once

#include "engine/containers/DynamicPtrArray.h"
#include "engine/objects/Object.h"

#include <memory>
#include <string>

// One screen of the game, itself a world object, grouping child objects whose lifetime ends
// with the scene's. A scene acts only while it is the top of the scene stack; while
// suspended it and its children are still drawn.
class Scene : public engine::Object {
public:
    Scene();
    // Hands every child to the world for deletion, in the order they were added.
    ~Scene() override;

    // Adds an object the world holds; anything else is ignored.
    void addObject(engine::Object* object);
    void removeObject(engine::Object* object);
    bool isChild(const engine::Object* object) const;
    unsigned getChildCount() const { return children->getSize(); }
    engine::Object* getChild(int index) const { return children->get(index); }

    // 1 while another scene (or none) is on top, 0 while this one is.
    int eventHandler(const engine::Event* event) override;

    // What the keys do on this screen right now, for the hint line; empty when nothing
    // but leaving the game.
    virtual std::string getKeyHint() const { return {}; }
    // Whether q and Esc ask before leaving the game on this screen, or leave at once.
    virtual bool asksBeforeLeaving() const { return true; }

private:
    std::unique_ptr<engine::DynamicPtrArray<engine::Object>> children;
};
