#pragma once

#include <initializer_list>

namespace engine {

// Random numbers come from the C library's rand(), seeded by the program.
// Tests may script exact results; a scripted value is returned as given, so a test
// must script values inside the range the caller asks for.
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
};

} // namespace engine
