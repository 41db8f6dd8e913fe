// Random sessions of a person with the whole system, checked after every step: a dozen seeds of
// a few hundred steps here, many more through `make random-sessions`.

#include <gtest/gtest.h>

#include "Support/KelvoApp/RandomSession.h"

namespace kelvo {
namespace {

class RandomSessions : public ::testing::TestWithParam<std::uint32_t> {
  protected:
    static constexpr int steps = 150;
};

TEST_P(RandomSessions, KeepWindowsAndFocusWithinReachAfterEveryStep) {
    RandomSession session(GetParam());
    const std::optional<std::string> failure = session.run(steps);
    EXPECT_FALSE(failure) << *failure;
}

// Four suites of three seeds, so that CTest runs them side by side.
INSTANTIATE_TEST_SUITE_P(SeedsA, RandomSessions, ::testing::Values(1, 2, 3));
INSTANTIATE_TEST_SUITE_P(SeedsB, RandomSessions, ::testing::Values(4, 5, 6));
INSTANTIATE_TEST_SUITE_P(SeedsC, RandomSessions, ::testing::Values(7, 8, 9));
INSTANTIATE_TEST_SUITE_P(SeedsD, RandomSessions, ::testing::Values(10, 11, 12));

}  // namespace
}  // namespace kelvo
