/* Loaded with LD_PRELOAD while a game is recorded: time() gives DUNGEON_FIXED_TIME, so the game
 * seeds its random numbers with a chosen number and a chosen game can be played again. */
#include <stdlib.h>
#include <time.h>

time_t time(time_t* out) {
    const char* fixed = getenv("DUNGEON_FIXED_TIME");
    time_t value = fixed ? (time_t)strtoll(fixed, NULL, 10) : 0;
    if (out) {
        *out = value;
    }
    return value;
}
