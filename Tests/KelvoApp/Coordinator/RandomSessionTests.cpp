// Random sessions of a person with the whole system, checked after every step: two dozen seeds
// of as many steps as `make random-sessions` runs here, many more seeds through it.

#include <gtest/gtest.h>

#include "Support/KelvoApp/RandomSession.h"

namespace kelvo {
namespace {

class RandomSessions : public ::testing::TestWithParam<std::uint32_t> {
  protected:
    static constexpr int steps = 400;
};

TEST_P(RandomSessions, KeepWindowsAndFocusWithinReachAfterEveryStep) {
    RandomSession session(GetParam());
    const std::optional<std::string> failure = session.run(steps);
    EXPECT_FALSE(failure) << *failure;
}

// Eight suites of three seeds, so that CTest runs them side by side.
INSTANTIATE_TEST_SUITE_P(SeedsA, RandomSessions, ::testing::Values(1, 2, 3));
INSTANTIATE_TEST_SUITE_P(SeedsB, RandomSessions, ::testing::Values(4, 5, 6));
INSTANTIATE_TEST_SUITE_P(SeedsC, RandomSessions, ::testing::Values(7, 8, 9));
INSTANTIATE_TEST_SUITE_P(SeedsD, RandomSessions, ::testing::Values(10, 11, 12));
INSTANTIATE_TEST_SUITE_P(SeedsE, RandomSessions, ::testing::Values(13, 14, 15));
INSTANTIATE_TEST_SUITE_P(SeedsF, RandomSessions, ::testing::Values(16, 17, 18));
INSTANTIATE_TEST_SUITE_P(SeedsG, RandomSessions, ::testing::Values(19, 20, 21));
INSTANTIATE_TEST_SUITE_P(SeedsH, RandomSessions, ::testing::Values(22, 23, 24));

}  // namespace
}  // namespace kelvo
