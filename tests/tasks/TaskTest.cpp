/*
 * Checks how routines, background work and the frame loop order their waits and their endings. The
 * tests settle promises by hand, and a waiting routine resumes within `Resolve` or `Reject`, so
 * the very next line can check the outcome. The compile-time checks at the top pin down which
 * parameter types count as outliving a screen. Only the last test waits in real time.
 */
#include <gmock/gmock.h>

#include <QScopeGuard>

#include "engine/tasks/BackgroundWork.h"
#include "engine/tasks/FrameLoop.h"
#include "engine/tasks/Race.h"
#include "protocol/Failure.h"
#include "support/Await.h"
#include "support/LogCapture.h"
#include "support/Printers.h"
#include "support/SteppedClock.h"

using testing::ElementsAre;

namespace {

Task<int> Doubled(Future<int> answer) {
    co_return 2 * co_await answer;
}

struct Handle : ScreenBound {};
static_assert(OutlivesScreens<QString> && OutlivesScreens<FrameLoop&> && OutlivesScreens<const Clock&>);
// A reference to a `QString` is refused although the string itself passes: a coroutine keeps the
// reference, not a copy of the text.
static_assert(!OutlivesScreens<QObject*> && !OutlivesScreens<QObject&> && !OutlivesScreens<const QString&> &&
              !OutlivesScreens<Handle> && !OutlivesScreens<std::function<void()>>);

/// A service such as the document store. A struct that holds one stops the build (see refused/RefusedWork.cpp).
class Whoever : public AppService, public ActsForWhoeverIsSignedIn {};
/// Holds the service as the account that began the work, as `AccountStore` does: its members are its own affair.
class AsTheAccount {
public:
    [[nodiscard]] bool IsFor(const Whoever& other) const { return service == &other; }

private:
    Whoever* service = nullptr;
};
struct Lesson {
    QStringList levels;
    std::optional<QStringList> hints;
};
/// As a save's parameters are: values, services, and values that hold services for the account that began the work.
struct Learner {
    AsTheAccount account;
    const Clock& clock;
    FrameLoop& frames;
    Lesson lesson;
    std::shared_ptr<Lesson> shared;
    int coins = 0;
};
static_assert(OutlivesScreens<Learner> && OutlivesScreens<std::shared_ptr<Learner>>);

TEST(Tasks, ResumeAsSoonAsTheAnswerArrivesAndPassFailuresUp) {
    LogCapture log;
    TaskScope scope;
    Promise<int> first;
    Promise<int> second;
    int result = 0;
    scope.Start([&]() -> Task<> {
        result = co_await Doubled(first.GetFuture());
        result = co_await Doubled(second.GetFuture());
    });

    // 21 comes back from `Doubled` as 42, and the routine is already waiting for `second` when
    // this call returns.
    first.Resolve(21);
    EXPECT_EQ(result, 42);
    // The routine does not catch the failure, so it ends there: the failure reaches the log and
    // the scope is idle.
    second.Reject(Failure("no connection"));
    EXPECT_TRUE(log.Contains("no connection"));
    EXPECT_TRUE(scope.IsIdle());
}

TEST(Tasks, EndWithTheirScopeWhileBackgroundWorkGoesOn) {
    BackgroundWork background;
    Promise<int> answer;
    const Future<int> save = background.Run(Doubled, answer.GetFuture());
    bool unwound = false;
    {
        TaskScope screen;
        screen.Start([&]() -> Task<> {
            // Runs when the suspended routine is destroyed, which shows that its locals are
            // released although the code after the wait is not reached.
            const auto guard = qScopeGuard([&] { unwound = true; });
            co_await save;
            ADD_FAILURE() << "ran on after its scope had ended";
        });
    }
    EXPECT_TRUE(unwound);
    answer.Resolve(4);
    EXPECT_EQ(save.Result(), 8);
}

TEST(Tasks, BackgroundWorkInTurnWaitsForTheWorkBeforeItEvenIfThatFails) {
    BackgroundWork background;
    Promise<int> slow;
    Promise<int> quick;
    quick.Resolve(4);
    background.RunInTurn(Doubled, slow.GetFuture());
    // `quick` is settled already, so only its turn holds this job back. Once `slow` has failed it
    // runs and gives 2 * 4.
    const Future<int> second = background.RunInTurn(Doubled, quick.GetFuture());
    EXPECT_FALSE(second.IsDone());
    slow.Reject(Failure("no connection"));
    EXPECT_EQ(second.Result(), 8);
}

TEST(Tasks, ARoutineThatStopsItselfEndsAtItsNextWait) {
    TaskScope scope;
    Promise<> answer;
    int steps = 0;
    scope.Start([&]() -> Task<> {
        co_await answer.GetFuture();
        // Stopping from within does not cut the routine off here. The first step still counts, but
        // the second does not, even though `answer` is settled by then.
        scope.StopAll();
        ++steps;
        co_await answer.GetFuture();
        ++steps;
    });
    answer.Resolve();
    EXPECT_EQ(steps, 1);
}

TEST(Frames, RunTheirWaitsInOrderAndLeaveSleepOutOfTheDuration) {
    SteppedClock clock;
    FrameLoop frames(clock, FrameLoop::Pace::Stepped);
    std::vector<std::string> order;
    const auto timed = frames.Seconds(100);
    timed.WhenDone([&](auto) { order.emplace_back("timed"); });
    EXPECT_FALSE(frames.IsFrameRequested());

    // The frame is requested at 99.75 and runs at 100, so its duration is 0.25: the sleep before
    // the request does not count.
    clock.Advance(99.75);
    frames.EndOfFrame().WhenDone([&](auto) { order.emplace_back("end"); });
    const auto update = frames.NextFrame();
    update.WhenDone([&](auto) { order.emplace_back("update"); });
    // Both waits end in the same frame, but the timed one is run first, so the answer is false.
    const auto updateIsFirst = EndsBefore(update, timed);
    clock.Advance(0.25);
    frames.RunFrame();

    EXPECT_THAT(order, ElementsAre("timed", "update", "end"));
    EXPECT_EQ(update.Result(), 0.25F);
    EXPECT_FALSE(updateIsFirst.Result());
    EXPECT_FALSE(frames.IsFrameRequested());
}

TEST(Frames, RunByThemselvesInRealTime) {
    const Clock clock;
    FrameLoop frames(clock, FrameLoop::Pace::RealTime);
    Await(frames.NextFrame());
    Await(frames.Seconds(0.01));
    Await(frames.EndOfFrame());
}

}  // namespace
