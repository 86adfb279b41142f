#pragma once

#include <functional>
#include <initializer_list>

namespace engine {

// Random numbers come from the C library's rand(), seeded by the program.
// Tests may script exact results. A scripted value outside the range the caller asks for
// aborts the program with the range and the value on stderr.
class Math {
public:
    // lo .. hi - 1 with equal chance; hi <= lo gives lo.
    static int randomRange(int lo, int hi);
    // Uniform in [0, 1].
    static float randomFloat();
    static int clamp(int value, int lo, int hi);

    static void scriptRanges(std::initializer_list<int> values);
    static void scriptFloats(std::initializer_list<float> values);
    static void clearScript();
    static int scriptedLeft();

    // For tools that play the game from input of their own (a fuzzer): when set, every die that
    // is not scripted comes from here instead of rand(). It is given the lowest and the highest
    // value allowed, and its answer is brought into that range. Empty functions restore rand().
    static void setDiceSource(std::function<int(int lowest, int highest)> rangeSource,
                              std::function<float()> floatSource);
};

} // namespace engine
