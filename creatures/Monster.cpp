/*
 * Gives a monster its stats, its death and its look. It is built outside the world, unlike an
 * adventurer, so a template can exist without being drawn or stepped.
 */
#include "creatures/Monster.h"

#include "creatures/PartyManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "scenes/Palette.h"
#include "scenes/ScreenLayout.h"

using namespace engine;

Monster::Monster(const std::string& name, int health, int attack, int reward,
                 const std::string& description)
    : Creature(false), reward(reward) {
    setType("Monster");
    setName(name);
    setHealth(health);
    setAttack(attack);
    setDesc(description);
}

void Monster::damage(int amount) {
    // A dead monster has paid already; a further blow must not pay it again.
    if (isDead()) {
        // setHealth stores any number, so a health below 0 is brought back to 0 here.
        setHealth(0);
        return;
    }
    // Death is judged before the blow is applied, while the monster still counts as alive, so the
    // reward is paid once: health 30 and a blow of 30 pay, a blow of 29 leaves 1.
    if (getHealth() - amount <= 0) {
        setHealth(0);
        PartyManager::getInstance().addTreasure(reward);
        return;
    }
    Creature::damage(amount);
}

void Monster::draw() {
    SpriteObject::draw();
    GraphicsManager& graphics = GraphicsManager::getInstance();
    IVector position = getPosition();
    const int middle = graphics.getHorizontal() / 2;
    // The health follows the sprite's position, while name and description keep fixed rows,
    // centred on the screen.
    graphics.drawString(
        IVector(position.getX(), position.getY() - ScreenLayout::MONSTER_HEALTH_ABOVE_PICTURE),
        Justification::Left, "HP " + std::to_string(getHealth()), Palette::MONSTER_HEALTH);
    graphics.drawString(IVector(middle, ScreenLayout::MONSTER_NAME_ROW), Justification::Centre,
                        getName(), Palette::MONSTER_TEXT);
    graphics.drawString(IVector(middle, ScreenLayout::MONSTER_DESCRIPTION_ROW),
                        Justification::Centre, getDesc(), Palette::MONSTER_TEXT);
}
