#pragma once

#include <cstdint>

namespace ve {

// The game's one source of random numbers: PCG32 (XSH RR), deterministic for a seed.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { setSeed(seed); }

    static Random& global();

    void setSeed(std::uint64_t seed);
    // Uniform over all 32-bit values.
    std::uint32_t next();
    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    std::uint32_t nextBelow(std::uint32_t bound);
    // Uniform in [0, 1).
    float nextFloat() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

private:
    std::uint64_t m_state = 0;
    static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
};

} // namespace ve
