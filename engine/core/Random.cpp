#include "engine/core/Random.h"

namespace ve {

Random& Random::global() {
    static Random random;
    return random;
}

void Random::setSeed(std::uint64_t seed) {
    // The PCG reference seeding: step once, add the seed, step again.
    m_state = 0;
    next();
    m_state += seed;
    next();
}

std::uint32_t Random::next() {
    std::uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + kIncrement;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Random::nextBelow(std::uint32_t bound) {
    if (bound == 0)
        return 0;
    // Reject the short top slice so every value is equally likely.
    std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        std::uint32_t r = next();
        if (r >= threshold)
            return r % bound;
    }
}

} // namespace ve
