#pragma once

#include "catalogue/AttackMessageLength.h"

#include <string>

class Creature;

// What the player reads after a blow: who killed whom, or how much damage was done.
std::string attackMessage(const Creature& attacker, const Creature& target, int damage);
