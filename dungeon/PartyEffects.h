#pragma once

class Adventurer;

// What prompt outcomes do to the party. Health sums are made in double precision and
// truncated toward zero.
namespace PartyEffects {

// Health 0; the member stays in the party.
void kill(Adventurer& member);
// Health times the factor; a member left at 0 is dead.
void scale(Adventurer& member, double factor);
// Every living member gains max health times the fraction, up to its max health.
void heal(double fraction);
// Every member loses 15 % of its max health, unless that would leave it at 0 or below.
void moraleLoss();

} // namespace PartyEffects
