/*
 * Exercises Reconciler, which takes a map of planned frames plus a set of exempt windows, writes
 * frames through a FakeWindowBridge, and returns the windows that should be asked again. Each test
 * scripts windows on the bridge to refuse, clamp, land late, report minimized or be unreadable,
 * runs one or more passes, and then checks several things: the bridge's call log, the per-pass
 * reports, strike counts, learned size floors and overshoot hints, and the per-window ledger of
 * frames. All passes in a test share one reconciler, so what one pass learns carries into the
 * next. Only the bridge's call log is cleared before each pass.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "KelvoCore/Store/Reconciler.h"
#include "Support/KelvoCore/FakeWindowBridge.h"

namespace kelvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// Three small ids whose numeric order 1 < 2 < 3 the ordering test relies on.
const WindowID w1{1};
const WindowID w2{2};
const WindowID w3{3};

// The frame most tests plan; starting frames such as (600, 0, 500, 400) differ from it only in
// position.
const CGRect want(0, 0, 500, 400);

class ReconcilerTest : public ::testing::Test {
  protected:
    // Clears the bridge's calls before applying, so callLog and writeLog afterwards hold only this
    // pass's reads and writes. Returns the windows apply reports for another try.
    std::set<WindowID> pass(const std::map<WindowID, CGRect>& planned,
                            const std::set<WindowID>& exempt = {}) {
        bridge.clearCalls();
        return reconciler.apply(planned, exempt);
    }
    // One-window form of the pass above, with the same optional exempt set.
    std::set<WindowID> pass(WindowID id, const CGRect& frame,
                            const std::set<WindowID>& exempt = {}) {
        return pass(std::map<WindowID, CGRect>{{id, frame}}, exempt);
    }
    // An empty vector stands for "no ledger entry", so tests can match a missing window with
    // IsEmpty instead of a failed lookup.
    std::vector<CGRect> ledgerOf(WindowID id) const {
        const auto found = reconciler.ledger().find(id);
        return found == reconciler.ledger().end() ? std::vector<CGRect>{} : found->second;
    }
    // Tells "no attempts entry" (nullopt) apart from an entry at zero. Exempt, unreadable and
    // minimized cases expect no entry; forget and successful writes expect zero.
    std::optional<int> strikes(WindowID id) const {
        const auto found = reconciler.attempts().find(id);
        if (found == reconciler.attempts().end()) return std::nullopt;
        return found->second;
    }

    // Declared before reconciler because members initialise in declaration order, so the bridge
    // exists when reconciler is built from it.
    FakeWindowBridge bridge;
    Reconciler reconciler{bridge};
};

// MARK: The outcome table, row by row

TEST_F(ReconcilerTest, UnreadableBeforeWritingIsRetriedWithoutAStrike) {
    // An unreadable first read ends the window's turn: the only call is one frame read, nothing is
    // written, and the window is returned and listed as unreadable with no strike entry.
    bridge.add(w1, CGRect(40, 0, 500, 400)).unreadable();
    EXPECT_THAT(pass(w1, want), ElementsAre(w1));
    EXPECT_THAT(bridge.callLog(), ElementsAre("frame(win#1)"));
    EXPECT_THAT(reconciler.unreadableInLastPass(), ElementsAre(w1));
    EXPECT_EQ(strikes(w1), std::nullopt);
    EXPECT_EQ(reconciler.writesInLastPass(), 0);
}

TEST_F(ReconcilerTest, InPlaceWithinToleranceIsSkippedAndClearsStrikes) {
    // 0.8 off in x and exactly 1.0 narrower: both inside the inclusive tolerance.
    const CGRect have(0.8, 0, 499, 400);
    // A refused first pass gives one strike, so the reset to zero on the in-place pass below can
    // be seen. The ledger keeps the written frame, want, not the frame the window reported.
    bridge.add(w1, CGRect(30, 0, 500, 400)).refuses();
    pass(w1, want);
    ASSERT_EQ(strikes(w1), 1);

    bridge.add(w1, have);
    EXPECT_THAT(pass(w1, want), IsEmpty());
    EXPECT_THAT(bridge.callLog(), ElementsAre("frame(win#1)"));
    EXPECT_THAT(reconciler.skippedInLastPass(), ElementsAre(Reconciler::Skip{w1, want, have}));
    EXPECT_EQ(strikes(w1), 0);
    EXPECT_THAT(ledgerOf(w1), ElementsAre(want));
    EXPECT_EQ(reconciler.writesInLastPass(), 0);
}

TEST_F(ReconcilerTest, AFrameMovedByAPointIsWrittenAndAskedAgainIsLeftAlone) {
    bridge.add(w1, want);
    pass(w1, want);
    // The pass now wants the lower edge a point further down: within tolerance of where the
    // window is, but a neighbour's frame starts there, so it is written.
    const CGRect lower(0, 0, 500, 401);
    bridge.clearCalls();
    pass(w1, lower);
    EXPECT_THAT(bridge.writeLog(), ElementsAre("setFrame({0, 0, 500, 401}, win#1)"));
    // Its application puts it half a point off; asked for the same frame again, it is in place.
    bridge.window(w1).record.frame = CGRect(0, 0, 500, 400.5);
    bridge.clearCalls();
    pass(w1, lower);
    EXPECT_THAT(bridge.writeLog(), IsEmpty());
    EXPECT_THAT(reconciler.skippedInLastPass(),
                ElementsAre(Reconciler::Skip{w1, lower, CGRect(0, 0, 500, 400.5)}));
}

// 1.01 in x is just past the inclusive one-point tolerance, so unlike the 0.8 case this one is
// written.
TEST_F(ReconcilerTest, JustBeyondToleranceIsWritten) {
    bridge.add(w1, CGRect(1.01, 0, 500, 400));
    pass(w1, want);
    EXPECT_THAT(bridge.writeLog(), ElementsAre("setFrame({0, 0, 500, 400}, win#1)"));
    EXPECT_EQ(reconciler.writesInLastPass(), 1);
    EXPECT_THAT(reconciler.skippedInLastPass(), IsEmpty());
}

// An accepted write costs a read, the write, a read-back and a minimized query. It leaves a zero
// strike entry and makes want the settled frame.
TEST_F(ReconcilerTest, AcceptedWriteSettlesWithTwoReadsAndOneMinimizedQuery) {
    bridge.add(w1, CGRect(600, 0, 500, 400));
    EXPECT_THAT(pass(w1, want), IsEmpty());
    EXPECT_THAT(bridge.callLog(), ElementsAre("frame(win#1)", "setFrame({0, 0, 500, 400}, win#1)",
                                              "frame(win#1)", "isWindowMinimized(win#1)"));
    EXPECT_EQ(strikes(w1), 0);
    EXPECT_THAT(ledgerOf(w1), ElementsAre(want));
    EXPECT_EQ(reconciler.settledFrame(w1), want);
}

// The script gives the first read the old frame and the read-back nothing. An unreadable read-back
// counts as a failed write (strike 1, no minimized query), not as an unreadable window, and the
// ledger still records want.
TEST_F(ReconcilerTest, UnreadableReadBackGoesToTheFailureStep) {
    bridge.add(w1, CGRect(600, 0, 500, 400));
    bridge.scriptReads(w1, {CGRect(600, 0, 500, 400), std::nullopt});
    EXPECT_THAT(pass(w1, want), ElementsAre(w1));
    EXPECT_THAT(bridge.callLog(),
                ElementsAre("frame(win#1)", "setFrame({0, 0, 500, 400}, win#1)", "frame(win#1)"));
    EXPECT_EQ(strikes(w1), 1);
    EXPECT_THAT(ledgerOf(w1), ElementsAre(want));
    EXPECT_THAT(reconciler.unreadableInLastPass(), IsEmpty());
}

// A minimized window whose read-back matches is only reported. It is neither returned nor given an
// attempts entry.
TEST_F(ReconcilerTest, MinimizedWindowThatTookItsFrameIsReportedNotStruckNorRetried) {
    bridge.add(w1, CGRect(600, 0, 500, 400)).minimized();
    EXPECT_THAT(pass(w1, want), IsEmpty());
    EXPECT_THAT(bridge.callLog(), ElementsAre("frame(win#1)", "setFrame({0, 0, 500, 400}, win#1)",
                                              "frame(win#1)", "isWindowMinimized(win#1)"));
    EXPECT_THAT(reconciler.minimizedInLastPass(), ElementsAre(w1));
    EXPECT_EQ(strikes(w1), std::nullopt);
    EXPECT_THAT(ledgerOf(w1), ElementsAre(want));
}

TEST_F(ReconcilerTest, MinimizedIsNotAskedWhenTheReadBackDiffers) {
    // refusesPosition keeps x at 600, so the read-back differs from want, the minimized query is
    // skipped, and the case is a strike.
    bridge.add(w1, CGRect(600, 0, 500, 400)).minimized().refusesPosition();
    pass(w1, want);
    EXPECT_EQ(bridge.count(FakeWindowBridge::Call::Operation::isWindowMinimized), 0u);
    EXPECT_THAT(reconciler.minimizedInLastPass(), IsEmpty());
    EXPECT_EQ(strikes(w1), 1);
}

TEST_F(ReconcilerTest, LargerThanAskedAfterMovingSettlesAndLearnsTheWidthFloor) {
    const CGRect before(0, 0, 700, 400);
    // clampsToMinimum {600, 0} floors the width at 600 and leaves the height free. Asked for 500
    // wide, it reads back (0, 0, 600, 400): in position but wider. That settles without a
    // minimized query, records the 600 width floor, and appends the actual frame to the ledger
    // after want.
    bridge.add(w1, before).clampsToMinimum({600, 0});
    EXPECT_THAT(pass(w1, want), IsEmpty());
    EXPECT_THAT(bridge.callLog(),
                ElementsAre("frame(win#1)", "setFrame({0, 0, 500, 400}, win#1)", "frame(win#1)"));
    EXPECT_EQ(strikes(w1), 0);
    EXPECT_THAT(reconciler.clampedSizes(), ElementsAre(Pair(w1, CGSize{600, 0})));
    EXPECT_THAT(reconciler.clampedInLastPass(), ElementsAre(w1));
    EXPECT_THAT(reconciler.unmovedOvershoot(), IsEmpty());
    EXPECT_THAT(ledgerOf(w1), ElementsAre(want, CGRect(0, 0, 600, 400)));

    // Asked for 500 again while at its floor and in position: in place, no write.
    EXPECT_THAT(pass(w1, want), IsEmpty());
    // The second pass needs only the read, because the learned floor makes 600 wide count as in
    // place for an ask of 500.
    EXPECT_THAT(bridge.callLog(), ElementsAre("frame(win#1)"));
    EXPECT_THAT(reconciler.skippedInLastPass(),
                ElementsAre(Reconciler::Skip{w1, want, CGRect(0, 0, 600, 400)}));
    EXPECT_THAT(reconciler.clampedInLastPass(), IsEmpty());
    EXPECT_THAT(ledgerOf(w1), ElementsAre(want, CGRect(0, 0, 600, 400)));
}

TEST_F(ReconcilerTest, LargerThanAskedAtTheWrongPositionIsRetriedWithoutAStrike) {
    // Too wide and at the wrong position, the window is retried without a strike. The width it
    // kept is still learned as a floor.
    bridge.add(w1, CGRect(50, 0, 700, 400)).clampsToMinimum({600, 0}).refusesPosition();
    EXPECT_THAT(pass(w1, want), ElementsAre(w1));
    EXPECT_EQ(strikes(w1), std::nullopt);
    EXPECT_THAT(reconciler.clampedSizes(), ElementsAre(Pair(w1, CGSize{600, 0})));
    EXPECT_THAT(reconciler.abandonedInLastPass(), IsEmpty());
}

TEST_F(ReconcilerTest, LargerAndUnmovedAtItsFloorIsRetriedWithoutAStrike) {
    // Learn the floor first, then ask again from a position the window will not leave.
    bridge.add(w1, CGRect(0, 0, 700, 400)).clampsToMinimum({600, 0});
    pass(w1, want);
    // Moves the window off position and makes it refuse, so the next write changes nothing. The
    // strike count stays at the zero left by the first pass because the width sits at the known
    // floor.
    bridge.window(w1).record.frame = CGRect(50, 0, 600, 400);
    bridge.window(w1).refuses();
    EXPECT_THAT(pass(w1, want), ElementsAre(w1));
    EXPECT_EQ(strikes(w1), 0);
    EXPECT_THAT(reconciler.clampedSizes(), ElementsAre(Pair(w1, CGSize{600, 0})));
}

TEST_F(ReconcilerTest, LargerUnmovedWithoutAFloorAtTheWrongPositionIsAStrike) {
    // With no floor known, a window that stays wide and off position is a plain failure. It
    // records neither a floor nor an overshoot hint.
    bridge.add(w1, CGRect(50, 0, 700, 400)).refuses();
    EXPECT_THAT(pass(w1, want), ElementsAre(w1));
    EXPECT_THAT(bridge.callLog(),
                ElementsAre("frame(win#1)", "setFrame({0, 0, 500, 400}, win#1)", "frame(win#1)"));
    EXPECT_EQ(strikes(w1), 1);
    EXPECT_THAT(reconciler.clampedSizes(), IsEmpty());
    EXPECT_THAT(reconciler.unmovedOvershoot(), IsEmpty());
}

TEST_F(ReconcilerTest, WrongPositionAtTheAskedSizeIsAStrike) {
    // refusesPosition takes the new size but keeps the origin, so actualFrame ends at (80, 20,
    // 500, 400). That is the asked size at the wrong place: a strike.
    bridge.add(w1, CGRect(0, 0, 300, 300)).refusesPosition();
    bridge.window(w1).record.frame = CGRect(80, 20, 300, 300);
    EXPECT_THAT(pass(w1, want), ElementsAre(w1));
    EXPECT_EQ(strikes(w1), 1);
    EXPECT_EQ(bridge.actualFrame(w1), CGRect(80, 20, 500, 400));
}

TEST_F(ReconcilerTest, SmallerThanAskedAtTheRightPositionSettles) {
    // A window capped at 450 x 350 settles at the right origin. A maximum clamp records no floor;
    // the ledger just appends the smaller frame it reached.
    bridge.add(w1, CGRect(300, 0, 200, 200)).clampsToMaximum({450, 350});
    EXPECT_THAT(pass(w1, want), IsEmpty());
    EXPECT_EQ(strikes(w1), 0);
    EXPECT_THAT(reconciler.clampedSizes(), IsEmpty());
    EXPECT_THAT(ledgerOf(w1), ElementsAre(want, CGRect(0, 0, 450, 350)));
}

// MARK: Strikes

TEST_F(ReconcilerTest, ThreeFailuresGiveUpUntilForgotten) {
    // With the default limit of three, the third failure returns nothing more to retry, reports
    // the window abandoned and marks it unmanageable.
    bridge.add(w1, CGRect(70, 0, 500, 400)).refusesPosition();
    EXPECT_THAT(pass(w1, want), ElementsAre(w1));
    EXPECT_EQ(strikes(w1), 1);
    EXPECT_THAT(pass(w1, want), ElementsAre(w1));
    EXPECT_EQ(strikes(w1), 2);
    EXPECT_THAT(pass(w1, want), IsEmpty());
    EXPECT_EQ(strikes(w1), 3);
    EXPECT_THAT(reconciler.abandonedInLastPass(), ElementsAre(w1));
    EXPECT_THAT(reconciler.unmanageable(), ElementsAre(w1));

    // Twice over, to show the abandoned window stays untouched on every later pass. It appears
    // only in the skip report, while abandonedInLastPass lists it only on the pass where it
    // crossed the limit.
    for (int i = 0; i < 2; ++i) {
        EXPECT_THAT(pass(w1, want), IsEmpty());
        EXPECT_THAT(bridge.callLog(), IsEmpty()) << "never touched again";
        EXPECT_THAT(reconciler.abandonedSkipInLastPass(), ElementsAre(w1));
        EXPECT_THAT(reconciler.abandonedInLastPass(), IsEmpty());
    }

    // forget lifts the abandonment but keeps an attempts entry at zero, so the next pass writes
    // again and the strikes restart from one.
    reconciler.forget(w1);
    EXPECT_THAT(reconciler.unmanageable(), IsEmpty());
    EXPECT_EQ(strikes(w1), 0) << "forgetting leaves the entry, at zero";
    EXPECT_THAT(pass(w1, want), ElementsAre(w1));
    EXPECT_EQ(reconciler.writesInLastPass(), 1);
    EXPECT_EQ(strikes(w1), 1);
}

TEST_F(ReconcilerTest, StrikesCountOnlyConsecutiveFailures) {
    bridge.add(w1, CGRect(70, 0, 500, 400)).refusesPosition();
    pass(w1, want);
    pass(w1, want);
    ASSERT_EQ(strikes(w1), 2);
    // Switching the fake to accept lets the third write land, which resets the count to zero.
    bridge.window(w1).response = FakeWindowBridge::Response::accept;
    pass(w1, want);
    EXPECT_EQ(strikes(w1), 0);
    // Refusal is restored and the window moved back to x = 70, so the next write fails again,
    // starting a new run at one strike.
    bridge.window(w1).refusesPosition().record.frame = CGRect(70, 0, 500, 400);
    EXPECT_THAT(pass(w1, want), ElementsAre(w1));
    EXPECT_EQ(strikes(w1), 1);
}

TEST_F(ReconcilerTest, ExemptWindowsAreRetriedWithoutStrikes) {
    bridge.add(w1, CGRect(600, 0, 500, 400));
    bridge.scriptReads(w1, {CGRect(600, 0, 500, 400), std::nullopt});
    bridge.add(w2, CGRect(70, 0, 500, 400)).refusesPosition();
    // Four passes, past the default limit of three, with w1's read-back scripted unreadable and w2
    // refusing position. Because both are exempt they are returned every time, yet they never get
    // an attempts entry or become unmanageable.
    for (int i = 0; i < 4; ++i) {
        bridge.scriptReads(w1, {CGRect(600, 0, 500, 400), std::nullopt});
        EXPECT_THAT(pass({{w1, want}, {w2, want}}, {w1, w2}), ElementsAre(w1, w2));
    }
    EXPECT_EQ(strikes(w1), std::nullopt);
    EXPECT_EQ(strikes(w2), std::nullopt);
    EXPECT_THAT(reconciler.unmanageable(), IsEmpty());
}

TEST_F(ReconcilerTest, MaxAttemptsIsSettable) {
    // With a limit of one, the first refused write abandons the window at once.
    reconciler.setMaxAttempts(1);
    bridge.add(w1, CGRect(70, 0, 500, 400)).refusesPosition();
    EXPECT_THAT(pass(w1, want), IsEmpty());
    EXPECT_THAT(reconciler.abandonedInLastPass(), ElementsAre(w1));
}

TEST_F(ReconcilerTest, LateLandingFailsOnceThenIsFoundInPlace) {
    // landsLate(1) makes the first read-back still show the old frame, a strike. The next pass
    // then finds the frame in place with one read and clears the strike.
    bridge.add(w1, CGRect(600, 0, 500, 400)).landsLate(1);
    EXPECT_THAT(pass(w1, want), ElementsAre(w1));
    EXPECT_EQ(strikes(w1), 1);
    EXPECT_THAT(pass(w1, want), IsEmpty());
    EXPECT_THAT(bridge.callLog(), ElementsAre("frame(win#1)"));
    EXPECT_EQ(strikes(w1), 0);
}

TEST_F(ReconcilerTest, ASightingOfALedgerFrameMakesItTheSettledOne) {
    const CGRect before(0, 0, 500, 800);
    const CGRect taller(0, 0, 500, 900);
    bridge.add(w1, before).landsLate(1);
    // The late landing leaves the read-back frame before as the settled frame, while the ledger
    // also holds the written frame taller.
    pass(w1, taller);
    ASSERT_EQ(reconciler.settledFrame(w1), before) << "the read-back before the write landed";

    // 0.5 off in x is within tolerance of taller, a ledger frame, so the sighting promotes it. A
    // frame 300 away matches no ledger entry and leaves the settled frame alone.
    reconciler.confirm(w1, CGRect(0.5, 0, 500, 900));
    EXPECT_EQ(reconciler.settledFrame(w1), taller);
    EXPECT_TRUE(reconciler.placed(before, w1)) << "still one of its frames";
    reconciler.confirm(w1, CGRect(300, 0, 500, 900));
    EXPECT_EQ(reconciler.settledFrame(w1), taller) << "a frame it never had changes nothing";
}

// MARK: Floors and overshoot

TEST_F(ReconcilerTest, KeptSizeWhileMovingIsAnOvershootAndTheSecondSightingAFloor) {
    // refusesSize moves the window to x = 0 but keeps it 700 wide. The first pass records 700 as
    // an overshoot hint and retries without a strike. The second pass sees the same width again,
    // promotes the hint to a floor and settles. The third pass finds the window in place, with no
    // write.
    bridge.add(w1, CGRect(100, 0, 700, 400)).refusesSize();
    // In position, but overlapping what lies beside it: asked again, not settled.
    EXPECT_THAT(pass(w1, want), ElementsAre(w1));
    EXPECT_EQ(strikes(w1), std::nullopt) << "no strike";
    EXPECT_THAT(reconciler.clampedSizes(), IsEmpty());
    EXPECT_THAT(reconciler.unmovedOvershoot(), ElementsAre(Pair(w1, CGSize{700, 0})));
    EXPECT_THAT(reconciler.clampedInLastPass(), IsEmpty());

    // Asked again: the write changes nothing, but the width is the one seen before.
    EXPECT_THAT(pass(w1, want), IsEmpty());
    EXPECT_EQ(reconciler.writesInLastPass(), 1);
    EXPECT_THAT(reconciler.clampedSizes(), ElementsAre(Pair(w1, CGSize{700, 0})));
    EXPECT_THAT(reconciler.unmovedOvershoot(), IsEmpty());
    EXPECT_THAT(reconciler.clampedInLastPass(), ElementsAre(w1));

    EXPECT_THAT(pass(w1, want), IsEmpty());
    EXPECT_EQ(reconciler.writesInLastPass(), 0) << "now in place through its floor";
}

TEST_F(ReconcilerTest, FloorsAreLearnedPerDimension) {
    // Height floor first: a 900-high window clamped to 450 high learns {0, 450}.
    bridge.add(w1, CGRect(0, 0, 800, 900)).clampsToMinimum({0, 450});
    pass(w1, want);
    EXPECT_THAT(reconciler.clampedSizes(), ElementsAre(Pair(w1, CGSize{0, 450})));
    EXPECT_THAT(reconciler.clampedInLastPass(), ElementsAre(w1));

    // A later, wider window grows the width floor too; the height floor stays.
    bridge.window(w1).clampsToMinimum({650, 450}).record.frame = CGRect(20, 0, 900, 450);
    pass(w1, want);
    EXPECT_THAT(reconciler.clampedSizes(), ElementsAre(Pair(w1, CGSize{650, 450})));
    EXPECT_THAT(reconciler.clampedInLastPass(), ElementsAre(w1));
}

TEST_F(ReconcilerTest, FloorSurvivesLargerAsksAndVanishesBelowIt) {
    bridge.add(w1, CGRect(0, 0, 700, 400)).clampsToMinimum({600, 0});
    pass(w1, want);
    ASSERT_THAT(reconciler.clampedSizes(), ElementsAre(Pair(w1, CGSize{600, 0})));

    // Asking for 800, above the 600 floor, leaves the floor in place and reports no clamp.
    pass(w1, CGRect(0, 0, 800, 400));
    EXPECT_THAT(reconciler.clampedSizes(), ElementsAre(Pair(w1, CGSize{600, 0})));
    EXPECT_THAT(reconciler.clampedInLastPass(), IsEmpty());

    // With the clamp removed, the window reaches 500 when asked, and the 600 floor is dropped.
    bridge.window(w1).clampsToMinimum({0, 0});
    pass(w1, CGRect(10, 0, 500, 400));
    EXPECT_THAT(reconciler.clampedSizes(), IsEmpty());
    EXPECT_EQ(bridge.actualFrame(w1), CGRect(10, 0, 500, 400));
}

TEST_F(ReconcilerTest, AFloorDoesNotExcuseBeingAskedForMoreThanIt) {
    bridge.add(w1, CGRect(0, 0, 700, 400)).clampsToMinimum({600, 0});
    pass(w1, want);
    // At its floor of 600 but asked for 602: not in place, so it is written.
    pass(w1, CGRect(0, 0, 602, 400));
    EXPECT_EQ(reconciler.writesInLastPass(), 1);
    // Asked for 601, within tolerance of the floor: in place.
    bridge.window(w1).record.frame = CGRect(0, 0, 600, 400);
    pass(w1, CGRect(0, 0, 601, 400));
    EXPECT_EQ(reconciler.writesInLastPass(), 0);
}

// MARK: Order and counting

TEST_F(ReconcilerTest, PlannedWindowsAreTakenInAscendingUnsignedOrder) {
    // An id far above the others. It is planned first but written last, printed as 4294967280 in
    // the log, because the writes follow ascending WindowID order.
    const WindowID high{0xFFFFFFF0u};
    for (WindowID id : {high, w3, w1, w2})
        bridge.add(id, CGRect(0, 0, 10, 10));
    pass({{high, want}, {w3, want}, {w1, want}, {w2, want}});
    EXPECT_THAT(bridge.writeLog(), ElementsAre("setFrame({0, 0, 500, 400}, win#1)",
                                               "setFrame({0, 0, 500, 400}, win#2)",
                                               "setFrame({0, 0, 500, 400}, win#3)",
                                               "setFrame({0, 0, 500, 400}, win#4294967280)"));
    EXPECT_EQ(reconciler.writesInLastPass(), 4);
}

TEST_F(ReconcilerTest, EveryPassStartsItsReportsAfresh) {
    // One pass fills the clamped, unreadable and minimized reports. Then a pass with an empty plan
    // makes no bridge calls and must leave every report empty, while keeping the learned floor.
    bridge.add(w1, CGRect(0, 0, 700, 400)).clampsToMinimum({600, 0});
    bridge.add(w2, CGRect(5, 5, 5, 5)).unreadable();
    bridge.add(w3, CGRect(0, 0, 500, 400)).minimized();
    pass({{w1, want}, {w2, want}, {w3, CGRect(9, 9, 90, 90)}});
    ASSERT_FALSE(reconciler.clampedInLastPass().empty());
    ASSERT_FALSE(reconciler.unreadableInLastPass().empty());
    ASSERT_FALSE(reconciler.minimizedInLastPass().empty());

    pass(std::map<WindowID, CGRect>{});
    EXPECT_THAT(bridge.callLog(), IsEmpty());
    EXPECT_THAT(reconciler.clampedInLastPass(), IsEmpty());
    EXPECT_THAT(reconciler.unreadableInLastPass(), IsEmpty());
    EXPECT_THAT(reconciler.minimizedInLastPass(), IsEmpty());
    EXPECT_THAT(reconciler.skippedInLastPass(), IsEmpty());
    EXPECT_EQ(reconciler.writesInLastPass(), 0);
    EXPECT_THAT(reconciler.clampedSizes(), ElementsAre(Pair(w1, CGSize{600, 0})))
        << "what was learned stays";
}

// MARK: Ledger

TEST_F(ReconcilerTest, LedgerKeepsTheLastEightDistinctFramesOldestFirst) {
    // Nine planned frames at x = 10 through 90. Only the last eight stay, so the ledger drops the
    // x = 10 frame.
    bridge.add(w1, CGRect(0, 0, 100, 100));
    std::vector<CGRect> written;
    for (int i = 1; i <= 9; ++i) {
        written.emplace_back(10.0 * i, 0, 100, 100);
        pass(w1, written.back());
    }
    EXPECT_EQ(ledgerOf(w1), std::vector<CGRect>(written.begin() + 1, written.end()));

    // A frame within a point of an older entry moves it to the end instead of adding a copy.
    const CGRect again(30.5, 0, 100, 100);
    // 30.5 is within a point of written[2] at x = 30, so that entry is removed and again is
    // appended at the end. That leaves eight entries, with again as the settled frame.
    pass(w1, again);
    std::vector<CGRect> expected = {written[1], written[3], written[4], written[5],
                                    written[6], written[7], written[8], again};
    EXPECT_EQ(ledgerOf(w1), expected);
    EXPECT_EQ(reconciler.settledFrame(w1), again);
}

TEST_F(ReconcilerTest, PlacedRecognisesLedgerFramesWithinTolerance) {
    // placed matches any ledger frame within tolerance. (1, 0, 500, 401) matches want, and 600
    // wide matches the clamped frame. 1.5 off in x matches nothing, and w2 has no ledger at all.
    bridge.add(w1, CGRect(0, 0, 700, 400)).clampsToMinimum({600, 0});
    pass(w1, want);
    EXPECT_TRUE(reconciler.placed(CGRect(1, 0, 500, 401), w1));
    EXPECT_TRUE(reconciler.placed(CGRect(0, 0, 600, 400), w1));
    EXPECT_FALSE(reconciler.placed(CGRect(1.5, 0, 500, 400), w1));
    EXPECT_FALSE(reconciler.placed(want, w2));
    EXPECT_EQ(reconciler.settledFrame(w2), std::nullopt);
}

TEST_F(ReconcilerTest, ForgetClearsHistoryButKeepsAZeroStrikeEntry) {
    // w1 only has an overshoot hint of 700 wide; w2 has a learned 600 floor. After forget, the
    // floor survives only as a hint for w2, the ledgers and floors are emptied, and both keep
    // zero-strike attempts entries. release then drops w2's hint as well.
    bridge.add(w1, CGRect(100, 0, 700, 400)).refusesSize();
    pass(w1, want);
    bridge.add(w2, CGRect(0, 0, 700, 400)).clampsToMinimum({600, 0});
    pass(w2, want);
    reconciler.forget(w1);
    reconciler.forget(w2);
    // w2's floor stays only as a hint; w1's hint was no floor.
    EXPECT_THAT(reconciler.unmovedOvershoot(), ElementsAre(Pair(w2, CGSize{600, 0})));
    EXPECT_THAT(reconciler.clampedSizes(), IsEmpty());
    EXPECT_THAT(reconciler.ledger(), IsEmpty());
    EXPECT_THAT(reconciler.attempts(), UnorderedElementsAre(Pair(w1, 0), Pair(w2, 0)));
    EXPECT_EQ(reconciler.settledFrame(w1), std::nullopt);
    reconciler.release(w2);
    EXPECT_THAT(reconciler.unmovedOvershoot(), IsEmpty()) << "a window gone leaves nothing";
}

// A window a point above the least it can be, asked for far less where it stands, shrinks by
// that point: less than the tolerance, but an answer, so its size is a hint and then a floor.
TEST_F(ReconcilerTest, AWriteAnsweredByLessThanTheToleranceStillTeachesTheFloor) {
    // Worked case: 29 high with a floor of 28, asked for 0. It shrinks only to 28, one point,
    // which is within tolerance. It is still retried and recorded as a hint, and the second pass
    // turns that into a floor.
    bridge.add(w1, CGRect(0, 0, 500, 29)).clampsToMinimum({0, 28});
    const CGRect squeezed(0, 0, 500, 0);
    EXPECT_THAT(pass(w1, squeezed), ElementsAre(w1)) << "tried again";
    EXPECT_THAT(reconciler.unmovedOvershoot(), ElementsAre(Pair(w1, CGSize{0, 28})));
    pass(w1, squeezed);
    EXPECT_THAT(reconciler.clampedSizes(), ElementsAre(Pair(w1, CGSize{0, 28})));
    EXPECT_THAT(reconciler.clampedInLastPass(), ElementsAre(w1));
}

// Starting over forgets a floor, but a window that sits at it does not change when asked for
// less: the first time it keeps that size, the floor is known again.
TEST_F(ReconcilerTest, AForgottenFloorIsTheFloorAgainTheFirstTimeTheWindowKeepsIt) {
    // After forget demotes the 450 height floor to a hint, the very next pass in which the window
    // keeps 450 restores the floor.
    bridge.add(w1, CGRect(0, 0, 500, 900)).clampsToMinimum({0, 450});
    pass(w1, want);
    ASSERT_THAT(reconciler.clampedSizes(), ElementsAre(Pair(w1, CGSize{0, 450})));
    reconciler.forget(w1);
    pass(w1, want);
    EXPECT_THAT(reconciler.clampedSizes(), ElementsAre(Pair(w1, CGSize{0, 450})));
    EXPECT_THAT(reconciler.clampedInLastPass(), ElementsAre(w1));
}

// MARK: Comparisons

TEST_F(ReconcilerTest, ApproximateEqualityIsInclusiveAndReadsNormalisedRects) {
    // Tolerance is one point, inclusive, per coordinate: moving x, y, width and height by one each
    // still matches, while 11.01 or a 1.5 height difference does not. The rect with width -300 and
    // height -200 normalises to the base rect. A tolerance of zero rejects even 0.5.
    const CGRect base(10, 20, 300, 200);
    EXPECT_TRUE(reconciler.approximatelyEqual(base, CGRect(11, 19, 301, 199)));
    EXPECT_FALSE(reconciler.approximatelyEqual(base, CGRect(11.01, 20, 300, 200)));
    EXPECT_FALSE(reconciler.approximatelyEqual(base, CGRect(10, 20, 300, 201.5)));
    EXPECT_TRUE(reconciler.approximatelyEqual(base, CGRect(310, 220, -300, -200)));
    reconciler.setTolerance(0);
    EXPECT_FALSE(reconciler.approximatelyEqual(base, CGRect(10.5, 20, 300, 200)));
}

TEST_F(ReconcilerTest, FloorTestPerDimension) {
    // Each row gives the current size, the learned floor, the asked size, and whether sits should
    // accept it. A dimension sits when it is within tolerance of its floor (asked no higher than
    // floor plus tolerance) or of the asked value. A zero or negative floor counts as no floor.
    struct Row {
        CGSize size, floor, asked;
        bool sits;
    };
    const Row rows[] = {
        {{600, 400}, {600, 0}, {500, 400}, true},     // at the width floor, height as asked
        {{601, 400}, {600, 0}, {500, 400}, true},     // floor edge inclusive
        {{601.5, 400}, {600, 0}, {500, 400}, false},  // off the floor
        {{600, 400}, {600, 0}, {601, 400}, true},     // asked up to floor + tolerance
        {{600, 400}, {600, 0}, {601.5, 400}, false},  // asked for more than the floor
        {{600, 401}, {600, 0}, {500, 400}, true},     // no height floor: within a point of asked
        {{600, 402}, {600, 0}, {500, 400}, false},   {{500, 400}, {0, 0}, {500, 400}, true},
        {{500, 400}, {-5, 0}, {500, 400}, true},  // a negative floor is no floor
        {{600, 450}, {600, 450}, {100, 100}, true},
    };
    // Prints the row's numbers on failure, since the table gives no other way to tell which row
    // failed.
    for (const Row& row : rows) {
        EXPECT_EQ(reconciler.sits(row.size, row.floor, row.asked), row.sits)
            << row.size.width << "x" << row.size.height << " floor " << row.floor.width << "x"
            << row.floor.height << " asked " << row.asked.width << "x" << row.asked.height;
    }
}

}  // namespace
}  // namespace kelvo
