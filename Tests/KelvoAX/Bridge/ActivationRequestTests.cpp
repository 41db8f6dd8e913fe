/*
 * Checks how an ActivationRequest, built from the asked-for process and the one in front before
 * it, decides whether another application was chosen instead. noteActivated feeds it activation
 * news, which may arrive late. chosenInstead and took are asked with the process in front now, or
 * nullopt for none. Until the asked-for process has been noted, only a process other than both
 * counts as a choice; after that, the former front one coming back counts too, and a choice once
 * made sticks.
 */
#include <gtest/gtest.h>

#include "KelvoAX/Bridge/ActivationRequest.h"

namespace kelvo {
namespace {

// Three distinct process IDs; the tests rely only on their being different.
constexpr pid_t asked = 101;
constexpr pid_t before = 202;
constexpr pid_t other = 303;

TEST(ActivationRequestTest, WhileTheActivationHasNotTakenNobodyHasChosen) {
    ActivationRequest request(asked, before);
    // The application that was in front is still there: the request was dropped, or is late.
    EXPECT_EQ(request.chosenInstead(before), std::nullopt);
    // No application in front, with nothing noted, is no choice either.
    EXPECT_EQ(request.chosenInstead(std::nullopt), std::nullopt);
    request.noteActivated(before);  // news of an earlier switch to it, arriving late
    EXPECT_EQ(request.chosenInstead(before), std::nullopt);
}

TEST(ActivationRequestTest, TheAskedForApplicationInFrontIsNoChoice) {
    ActivationRequest request(asked, before);
    request.noteActivated(asked);
    EXPECT_EQ(request.chosenInstead(asked), std::nullopt);
}

TEST(ActivationRequestTest, AnyOtherApplicationComingToTheFrontIsAChoice) {
    ActivationRequest request(asked, before);
    request.noteActivated(other);
    EXPECT_EQ(request.chosenInstead(before), other);
    // Once chosen, the request stays overruled even if the asked-for one comes forward later.
    request.noteActivated(asked);
    EXPECT_EQ(request.chosenInstead(asked), other);
}

TEST(ActivationRequestTest, AnotherApplicationInFrontCountsBeforeItsNewsArrives) {
    const ActivationRequest request(asked, before);
    EXPECT_EQ(request.chosenInstead(other), other);
}

TEST(ActivationRequestTest, TheFormerFrontApplicationComingBackAfterTheActivationTookIsAChoice) {
    ActivationRequest request(asked, before);
    request.noteActivated(asked);
    // Once the asked-for process was noted, the former front one in front now already counts as a
    // choice.
    EXPECT_EQ(request.chosenInstead(before), before) << "in front again, its news on the way";
    request.noteActivated(before);
    EXPECT_EQ(request.chosenInstead(asked), before);
}

TEST(ActivationRequestTest, TheActivationTookOnceTheAskedForApplicationWasInFront) {
    ActivationRequest request(asked, before);
    EXPECT_FALSE(request.took(before));
    EXPECT_FALSE(request.took(std::nullopt));
    EXPECT_TRUE(request.took(asked)) << "in front, its news on the way";
    request.noteActivated(asked);
    // took also remembers noted news, so it stays true whatever is in front now.
    EXPECT_TRUE(request.took(before)) << "in front once, whatever is in front now";
}

TEST(ActivationRequestTest, WithNothingInFrontBeforeEveryOtherApplicationIsAChoice) {
    ActivationRequest request(asked, std::nullopt);
    EXPECT_EQ(request.chosenInstead(std::nullopt), std::nullopt);
    request.noteActivated(before);
    // With nothing in front before, even the former-front ID counts as a choice.
    EXPECT_EQ(request.chosenInstead(std::nullopt), before);
}

}  // namespace
}  // namespace kelvo
