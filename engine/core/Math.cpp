/*
 * Takes each random number from the first source that has one: a scripted value, then an installed
 * function, then rand(). The queues and functions are static, so the whole process shares them and
 * a script stays in force until it is used up or cleared. Integers and floats have separate
 * queues, each consumed in the order it was filled.
 */
#include "engine/core/Math.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

namespace engine {

namespace {
std::deque<int>& scriptedRanges() {
    static std::deque<int> values;
    return values;
}
std::deque<float>& scriptedFloats() {
    static std::deque<float> values;
    return values;
}
std::function<int(int, int)>& rangeSource() {
    static std::function<int(int, int)> source;
    return source;
}
std::function<float()>& floatSource() {
    static std::function<float()> source;
    return source;
}
} // namespace

void Math::setDiceSource(std::function<int(int, int)> newRangeSource,
                         std::function<float()> newFloatSource) {
    rangeSource() = std::move(newRangeSource);
    floatSource() = std::move(newFloatSource);
}

int Math::randomRange(int lo, int hi) {
    // The upper bound is exclusive: 0 and 6 give a highest value of 5, while 4 and 4 leave only 4.
    const int highest = hi <= lo ? lo : hi - 1;
    // This comes before the return for an empty range, so a scripted value is used up even when lo
    // is the only possible result.
    if (!scriptedRanges().empty()) {
        int value = scriptedRanges().front();
        scriptedRanges().pop_front();
        // A mis-scripted test must stop here, not index past a table somewhere else.
        if (value < lo || value > highest) {
            std::fprintf(stderr, "scripted die %d is outside the range asked for, %d to %d\n",
                         value, lo, highest);
            std::abort();
        }
        return value;
    }
    if (hi <= lo) {
        return lo;
    }
    if (rangeSource()) {
        return clamp(rangeSource()(lo, highest), lo, highest);
    }
    // Widened first, because hi - lo can exceed an int, as from -2000000000 to 2000000000.
    long long span = static_cast<long long>(hi) - lo;
    return static_cast<int>(lo + std::rand() % span);
}

float Math::randomFloat() {
    if (!scriptedFloats().empty()) {
        float value = scriptedFloats().front();
        scriptedFloats().pop_front();
        // Negated so that NaN, which fails both comparisons, aborts too.
        if (!(value >= 0.0f && value <= 1.0f)) {
            std::fprintf(stderr, "scripted float %g is outside the range asked for, 0 to 1\n",
                         static_cast<double>(value));
            std::abort();
        }
        return value;
    }
    if (floatSource()) {
        const float value = floatSource()();
        // An answer out of range becomes 0 rather than the nearest bound: 1.5 gives 0, and so does
        // NaN.
        return value >= 0.0f && value <= 1.0f ? value : 0.0f;
    }
    return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
}

int Math::clamp(int value, int lo, int hi) {
    if (value < lo) {
        return lo;
    }
    if (value > hi) {
        return hi;
    }
    return value;
}

void Math::scriptRanges(std::initializer_list<int> values) {
    scriptedRanges().insert(scriptedRanges().end(), values);
}

void Math::scriptFloats(std::initializer_list<float> values) {
    scriptedFloats().insert(scriptedFloats().end(), values);
}

void Math::clearScript() {
    scriptedRanges().clear();
    scriptedFloats().clear();
}

int Math::scriptedLeft() {
    return static_cast<int>(scriptedRanges().size() + scriptedFloats().size());
}

} // namespace engine
