/*
 * Checks how scenes are loaded, laid over each other, unloaded and replaced, and what that does to
 * the behaviours, routines and elements in them. SetUp opens two scenes in turn and keeps their
 * names, so each test starts in the second one, called first, and can load the other by name.
 * Loads, unloads and destruction take effect with the next frame, so checks stand on both sides of
 * a Step.
 */
#include <QScopeGuard>

#include "app_support/AppTest.h"
#include "engine/Behaviour.h"
#include "engine/ScaledCanvas.h"
#include "protocol/Failure.h"
#include "shell/services/LoadingScope.h"

using testing::ElementsAre;

namespace {

class Recorder : public Behaviour {
public:
    using Behaviour::SurviveSceneLoads;
    // Shared by all recorders, so the order of calls across them can be compared. SetUp clears it,
    // or one test would see the calls of the last.
    static inline QStringList calls;

private:
    void Start() override { calls << "start"; }
    // The item must still be shown when the behaviour is told, or the recorded word differs and
    // the comparison fails.
    void OnDestroy() override { calls << (Item()->isVisible() ? "destroy" : "destroy too late"); }
    void OnApplicationPause(bool isPaused) override { calls << (isPaused ? "pause" : "resume"); }
    void OnApplicationQuit() override { calls << "quit"; }
};

class Scenes : public AppTest {
protected:
    void SetUp() override {
        Recorder::calls.clear();
        OpenQml("AppText { id: other }");
        other = CurrentScene();
        OpenQml(R"(AppText { id: label; text: "before" }
                   property Component row: Component { AppText { objectName: "row"; text: label.text } })");
        first = CurrentScene();
    }
    SceneManager& Manager() const { return GetEngine().Scenes(); }

    QString first;
    QString other;
};

TEST_F(Scenes, UnloadingInTheMiddleOfAnyWaitEndsItsRoutinesCleanly) {
    const Promise<> answer;
    auto* behaviour = Find("label").Add<Recorder>();
    int unwound = 0;
    for (const Future<>& wait : {behaviour->Seconds(0.5), behaviour->EndOfFrame(), answer.GetFuture()}) {
        // The wait is captured by value because the loop's reference is gone when the routine
        // would resume. The guard counts a routine that is unwound without running on.
        behaviour->StartRoutine([&, wait]() -> Task<> {
            const auto guard = qScopeGuard([&] { ++unwound; });
            const LoadingScope overlay(LoadingScope::Look::Spinner);
            co_await wait;
            ADD_FAILURE() << "ran on in a dead scene: " << Element(behaviour->Item()).Name();
        });
    }
    const auto label = Find("label").As<Label>();

    Manager().Unload(first);
    Wait(1);
    // Resolved only after the unload, so a routine still waiting on it would run on into the
    // failure above.
    answer.Resolve();
    label.SetText("after");

    EXPECT_EQ(unwound, 3);
    EXPECT_EQ(label.Text(), "");
    EXPECT_FALSE(IsShown("loadingPanel"));
    EXPECT_FALSE(GetServices().frames.IsFrameRequested());
}

TEST_F(Scenes, AreLaidOverUnloadedAndReplaced) {
    Manager().LoadAdditive(other);
    Manager().LoadAdditive(other);
    EXPECT_THAT(Manager().LoadedScenes(), ElementsAre(first));
    Step();
    EXPECT_THAT(Manager().LoadedScenes(), ElementsAre(first, other));
    Manager().Unload(other);
    Step();
    EXPECT_TRUE(IsShown("label"));
    EXPECT_FALSE(IsShown("other"));

    const Future<> missing = Manager().LoadAsync("Nowhere");
    Step();
    EXPECT_THROW(missing.Result(), Failure);
    EXPECT_EQ(CurrentScene(), first);

    bool sawItDone = false;
    // This routine belongs to the scene that its own load replaces, yet it must get past the wait.
    Find("label").Add<Recorder>()->StartRoutine([&]() -> Task<> {
        co_await Manager().LoadAsync(other);
        sawItDone = true;
    });
    Step();
    EXPECT_TRUE(sawItDone);
    EXPECT_THAT(Manager().LoadedScenes(), ElementsAre(other));
}

TEST_F(Scenes, ABehaviourHearsOfItsLifeAndCanSurviveALoad) {
    Find("label").Add<Recorder>();
    // Both recorders sit on one label, and only this one outlives the load. It alone hears the
    // pause, the resume and a single quit for two requests.
    Find("label").Add<Recorder>()->SurviveSceneLoads();
    Step();
    Open(other);
    GetEngine().Window().hide();
    GetEngine().Window().show();
    std::ignore = app->Quit();
    std::ignore = app->Quit();
    EXPECT_THAT(Recorder::calls, ElementsAre("start", "start", "destroy", "pause", "resume", "quit"));
}

TEST_F(Scenes, TemplatesMakeElementsThatAreDestroyedAtTheEndOfTheFrame) {
    const Element scene = Find(first);
    const Element row = Template(scene.Read("row").value<QQmlComponent*>()).Instantiate(scene);
    const Element copy = row.Clone(scene);
    row.Destroy();
    row.Destroy();
    EXPECT_THAT(TextsOf("row"), ElementsAre("before", "before"));
    Step();
    EXPECT_FALSE(row);
    EXPECT_TRUE(copy);
}

TEST_F(Scenes, TheCanvasNeverShrinksBelowItsReference) {
    // The smaller ratio to 720 by 1280 sets the scale: for 1280 by 800 it is 800 / 1280 = 0.625,
    // which gives 2048 by 1280 units.
    const std::pair<QSize, QSizeF> cases[] = {
        {{360, 640}, {720, 1280}}, {{360, 800}, {720, 1600}}, {{1280, 800}, {2048, 1280}}};
    for (const auto& [window, units] : cases) {
        SCOPED_TRACE(testing::PrintToString(window));
        Resize(window);
        EXPECT_EQ(Find(first).Size(), units);
    }
}

}  // namespace
