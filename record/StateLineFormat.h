#pragma once

// The game's state lines in its log, which a replay checks like every other line: the walk's
// step (0 to its length), the party's gold and each member's health in party order (Paladin,
// Cleric, Wizard, Rogue), separated by single spaces:
//
//   State step 12 gold 433 health 100 95 0 80              after each step of the walk
//   State battle Win step 12 gold 463 health 100 95 0 80   when a battle ends, with its reason
//   State end won step 60 gold 463 health 100 95 0 80      the game's last state line: "won" or
//                                                          "lost" when an end screen comes up,
//                                                          "quit" when the player leaves
//
// Only keys may follow "State end won" or "State end lost" (the end screen's space bar being
// the last); only "Game shutting down" follows "State end quit".

// The formats; the last %s is the members' health ("100 95 0 80").
inline constexpr const char* STATE_STEP_FORMAT = "State step %d gold %d health %s";
inline constexpr const char* STATE_BATTLE_FORMAT = "State battle %s step %d gold %d health %s";
inline constexpr const char* STATE_END_FORMAT = "State end %s step %d gold %d health %s";
inline constexpr const char* STATE_END_PREFIX = "State end ";
inline constexpr const char* STATE_END_QUIT_PREFIX = "State end quit ";
// Whose health the state lines give, in their order.
inline constexpr const char* STATE_MEMBER_NAMES[] = {"Paladin", "Cleric", "Wizard", "Rogue"};
