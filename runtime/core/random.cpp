/*
 * Seeds the shared engine from the clocks or, once a seed is fixed, from a repeatable sequence.
 */
#include "random.h"

#include <chrono>
#include <stdexcept>

namespace rt {

Random& Random::program()
{
    static Random generator;
    return generator;
}

void Random::seed_from_clock()
{
    // The count rises before use, so the first reseed already differs from the fixed seed itself.
    if (m_fixed_seed) {
        // A distinct, repeatable seed for each reseed.
        m_engine.seed(*m_fixed_seed + 0x9e3779b97f4a7c15ULL * ++m_reseeds);
        return;
    }
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto steady = std::chrono::steady_clock::now().time_since_epoch();
    auto ns = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    auto steady_ns = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(steady).count());
    // Split into halves because std::seed_seq keeps only 32 bits of each value.
    std::seed_seq seq { static_cast<std::uint32_t>(ns), static_cast<std::uint32_t>(ns >> 32),
        static_cast<std::uint32_t>(steady_ns), static_cast<std::uint32_t>(steady_ns >> 32) };
    m_engine.seed(seq);
}

void Random::fix_seed(std::uint64_t seed)
{
    m_fixed_seed = seed;
    // Without this, fixing the same seed again would give different reseeds.
    m_reseeds = 0;
    m_engine.seed(seed);
}

void Random::unfix_seed()
{
    m_fixed_seed.reset();
    seed_from_clock();
}

int Random::uniform(int n)
{
    if (n < 0)
        throw std::invalid_argument("Random::uniform needs n >= 0");
    // Both ends count: n = 2 gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(0, n)(m_engine);
}

}
