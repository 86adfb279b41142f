// The C library's rand() and srand() as the GNU C library has them, for the browser build.
//
// The engine's Math draws from rand(), so a seed fixes a whole game; but the browser's C
// library draws a different sequence from the same seed. With these the page plays, for a
// seed, the very game the terminal plays, and a log recorded in the browser replays natively.
//
// The generator: an additive lagged Fibonacci generator, r[i] = r[i-3] + r[i-31] (mod 2^32),
// whose 31 words of state are filled from the seed by the minimal standard generator
// (16807 x mod 2^31 - 1, by Schrage's method) and then run for 310 draws before the first
// result; each result is the new word without its lowest bit.
#include <cstdint>

namespace {

constexpr int DEGREE = 31;
constexpr int SEPARATION = 3;
constexpr int DISCARDED = 310;

struct AdditiveGenerator {
    std::uint32_t state[DEGREE] = {};
    int front = SEPARATION; // the word that becomes the sum: r[i-31], then r[i]
    int rear = 0;           // the word added to it: r[i-3]

    void seed(unsigned seed) {
        // A seed of 0 would fill the state with zeros: it plays as 1.
        std::int32_t word = seed == 0 ? 1 : static_cast<std::int32_t>(seed);
        state[0] = static_cast<std::uint32_t>(word);
        for (int i = 1; i < DEGREE; ++i) {
            const std::int32_t high = word / 127773;
            const std::int32_t low = word % 127773;
            word = 16807 * low - 2836 * high;
            if (word < 0) {
                word += 2147483647;
            }
            state[i] = static_cast<std::uint32_t>(word);
        }
        front = SEPARATION;
        rear = 0;
        for (int i = 0; i < DISCARDED; ++i) {
            next();
        }
    }

    int next() {
        state[front] += state[rear];
        const int result = static_cast<int>(state[front] >> 1);
        front = (front + 1) % DEGREE;
        rear = (rear + 1) % DEGREE;
        return result;
    }
};

AdditiveGenerator& generator() {
    static AdditiveGenerator instance = [] {
        AdditiveGenerator fresh;
        fresh.seed(1);
        return fresh;
    }();
    return instance;
}

} // namespace

extern "C" {

void srand(unsigned seed) {
    generator().seed(seed);
}

int rand(void) {
    return generator().next();
}
}
