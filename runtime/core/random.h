#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace rt {

// The program's one pseudo-random generator.
class Random {
public:
    // The generator that every part of the program draws from.
    static Random& program();

    // Seeds from a nanosecond clock, so two reseeds in quick succession
    // still start different sequences. With a fixed seed in force, each
    // reseed instead takes the next value of a sequence made from it.
    void seed_from_clock();
    // Makes every later draw and reseed repeatable; for tests.
    void fix_seed(std::uint64_t seed);
    // Goes back to seeding from the clock.
    void unfix_seed();

    // A uniformly distributed whole number from 0 to `n` inclusive; `n` >= 0.
    int uniform(int n);

private:
    std::mt19937_64 m_engine { 0 };
    std::optional<std::uint64_t> m_fixed_seed;
    std::uint64_t m_reseeds = 0;
};

}
