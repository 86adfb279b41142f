#pragma once

#include <string_view>

// The words of the message after a blow, which the battle writes and the catalogue measures so
// that the loader keeps every monster's message within a row.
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
