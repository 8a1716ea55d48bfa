/*
 * Starts a save of two successive writes and quits the app in the middle: with an answering server
 * the quit waits for the save, with a silent one it gives up and the write arrives after the next
 * launch.
 */
#include "app_support/ClassTest.h"
#include "data/Paths.h"

namespace {

Task<> SaveInTwoSteps(DocumentReference student) {
    co_await student.Update({{"coins", 5}});
    co_await student.Update({{"xp", 7}});
}

class Quitting : public ClassTest {
protected:
    void BeginSave() {
        SignIn();
        GetServices().background.Run(SaveInTwoSteps,
                                     Paths::Student(AccountStore(GetServices().store), "cpp-beginners", uid));
    }
};

TEST_F(Quitting, WaitsForASaveThatHasBegun) {
    BeginSave();
    const Future<> quit = app->Quit();
    EXPECT_FALSE(quit.IsDone());
    WaitUntil([&] { return quit.IsDone(); });
    EXPECT_EQ(StoredStudent().value("xp"), 7);
}

TEST_F(Quitting, GivesUpOnASilentServerAndTheWriteArrivesAfterTheNextStart) {
    BeginSave();
    proxy.BlackHole();
    // Otherwise the first step would wait for the missing answer and throw.
    awaitsAnswers = false;
    const Future<> quit = app->Quit();
    Wait(2.1);
    EXPECT_TRUE(quit.IsDone());

    GoOffline();
    Launch();
    GoOnline();
    EXPECT_EQ(StoredStudent().value("coins"), 5);
}

}  // namespace
