/*
 * Checks that actions handed to the dispatcher, from the main thread or another, run on the main
 * thread in a later step and in the order they were queued.
 */
#include "shell/services/MainThreadDispatcher.h"

#include <thread>

#include "app_support/AppTest.h"
#include "protocol/Failure.h"

namespace {

using MainThreadQueue = AppTest;

TEST_F(MainThreadQueue, RunsInOrderAndAFailureEndsOnlyThatFramesDrain) {
    OpenQml("MainThreadDispatcher {} MainThreadDispatcher {}");
    MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
    // The reference is used after its scene is gone, so the dispatcher must outlive the scene that
    // declared it.
    OpenQml("");
    std::string order;
    dispatcher.Enqueue([&] {
        order += 'a';
        // Would never end if the lock were held while an action runs.
        std::thread([&] { dispatcher.Enqueue([&] { order += 'c'; }); }).join();
    });
    dispatcher.Enqueue([] { throw Failure("broken"); });
    dispatcher.Enqueue([&] {
        order += 'b';
        dispatcher.Enqueue([&] { order += 'd'; });
    });

    Step();
    EXPECT_EQ(order, "a");
    EXPECT_TRUE(log.Contains("broken"));
    Step();
    // After the failure the queue holds b and c; b adds d behind them, and the same drain still
    // reaches it.
    EXPECT_EQ(order, "abcd");
}

TEST_F(MainThreadQueue, MakesItsOwnHostAndWakesForAnotherThread) {
    OpenQml("");
    MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
    // The screen comes to rest first, so the queued action itself has to bring about the next
    // frame.
    Settle();
    std::thread::id ranOn;
    std::thread([&] { dispatcher.Enqueue([&] { ranOn = std::this_thread::get_id(); }); }).join();
    Step();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
