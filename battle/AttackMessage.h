#pragma once

#include <string>
#include <string_view>

class Creature;

// What the player reads after a blow: who killed whom, or how much damage was done.
std::string attackMessage(const Creature& attacker, const Creature& target, int damage);

inline constexpr std::string_view KILLED_WORDS = " killed ";
inline constexpr std::string_view DAMAGE_VERB = " did ";
inline constexpr std::string_view DAMAGE_WORDS = " points of damage to ";

// The width of the longest message a blow of at most `largestDamage` gives between names of
// these widths: the damage one, which the loader keeps within a row.
constexpr int longestAttackMessage(int attackerName, int largestDamage, int targetName) {
    int digits = 1;
    for (int rest = largestDamage; rest >= 10; rest /= 10) {
        ++digits;
    }
    return attackerName + static_cast<int>(DAMAGE_VERB.size()) + digits +
           static_cast<int>(DAMAGE_WORDS.size()) + targetName;
}
