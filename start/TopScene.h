#pragma once

class Scene;

// Which screen is on top of the scene stack. The scene's kind is worked out again only when
// another scene (another object id) comes on top, so looking every frame costs next to nothing.
class TopScene {
public:
    enum Kind { None, Walk, Battle, GameOver, GameWin, Other };

    // Looks at the stack as it stands now.
    Kind look();
    Scene* getScene() const { return scene; }
    Kind getKind() const { return kind; }
    bool isEndScreen() const { return kind == GameOver || kind == GameWin; }

private:
    Scene* scene = nullptr;
    long id = -1;
    Kind kind = None;
};
