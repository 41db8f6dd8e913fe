// Random sessions of a person with the whole system, checked after every step: a dozen seeds of
// a few hundred steps here, many more through `make random-sessions`.

#include <gtest/gtest.h>

#include "Support/KelvoApp/RandomSession.h"

namespace kelvo {
namespace {

class RandomSessions : public ::testing::TestWithParam<std::uint32_t> {
  protected:
    static constexpr int steps = 60;
};

TEST_P(RandomSessions, KeepWindowsAndFocusWithinReachAfterEveryStep) {
    RandomSession session(GetParam());
    const std::optional<std::string> failure = session.run(steps);
    EXPECT_FALSE(failure) << *failure;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSessions,
                         ::testing::Values(2, 12, 26, 31, 44, 48, 60, 106, 109, 116, 196, 210));

}  // namespace
}  // namespace kelvo
