#include "engine/core/Math.h"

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
} // namespace

int Math::randomRange(int lo, int hi) {
    if (!scriptedRanges().empty()) {
        int value = scriptedRanges().front();
        scriptedRanges().pop_front();
        return value;
    }
    if (hi <= lo) {
        return lo;
    }
    long long span = static_cast<long long>(hi) - lo;
    return static_cast<int>(lo + std::rand() % span);
}

float Math::randomFloat() {
    if (!scriptedFloats().empty()) {
        float value = scriptedFloats().front();
        scriptedFloats().pop_front();
        return value;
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
