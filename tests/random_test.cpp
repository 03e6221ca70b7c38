// The program's one generator: every whole number from 0 to n inclusive
// comes up, the ends included, for each range the program draws from.
#include "runtime/core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Random, UniformReachesBothEndsOfEachRange)
{
    rt::Random& random = rt::Random::program();
    random.fix_seed(11);
    for (int n : { 1, 25, 199 }) {
        std::set<int> seen;
        for (int draw = 0; draw < 100 * (n + 1); ++draw)
            seen.insert(random.uniform(n));
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(n + 1)) << n;
        EXPECT_EQ(*seen.begin(), 0) << n;
        EXPECT_EQ(*seen.rbegin(), n) << n;
    }
    random.unfix_seed();
}

}
