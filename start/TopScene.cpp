/*
 * Sorts the scene on top of the stack into a kind by trying casts, and keeps the answer until
 * another scene comes up.
 */
#include "start/TopScene.h"

#include "battle/Battle.h"
#include "dungeon/DungeonScene.h"
#include "scenes/GameOver.h"
#include "scenes/GameWin.h"
#include "scenes/SceneManager.h"

TopScene::Kind TopScene::look() {
    Scene* top = SceneManager::peek();
    // The id is compared too, since a new scene may be allocated at a deleted one's address.
    if (top == scene && (top == nullptr || top->getId() == id)) {
        return kind;
    }
    scene = top;
    id = top != nullptr ? top->getId() : -1;
    if (top == nullptr) {
        kind = None;
    } else if (dynamic_cast<DungeonScene*>(top) != nullptr) {
        kind = Walk;
    } else if (dynamic_cast<::Battle*>(top) != nullptr) {
        kind = Battle;
    } else if (dynamic_cast<::GameOver*>(top) != nullptr) {
        kind = GameOver;
    } else if (dynamic_cast<::GameWin*>(top) != nullptr) {
        kind = GameWin;
    } else {
        kind = Other;
    }
    return kind;
}
