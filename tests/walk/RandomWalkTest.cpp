// A seeded stroll through the whole app. TAVIMO_WALK_SEED and TAVIMO_WALK_STEPS make another one, or a longer one.

#include <QJsonDocument>

#include "app_support/ClassTest.h"
#include "engine/input/DragArea.h"
#include "engine/input/InputBarrier.h"
#include "support/RawSite.h"
#include "walk/HostileCourse.h"

namespace {

// The live quiz whose state the walk writes straight to the server, in place of a teacher.
constexpr auto sessionPath = "gameSessions/warm-up";

// A variable that is set but is not a whole number gives 0 rather than the fallback, so a step
// count of "many" would walk no steps.
int SettingOr(const char* variable, int fallback) {
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : fallback;
}

// Each step calls one move, picked by weight, and the moves draw their own choices from the same
// generator. Adding, removing or reordering a draw therefore changes everything that follows it
// for a given seed.
class RandomWalk : public ClassTest {
protected:
    void SetUp() override {
        SignIn();
        // One chapter is open already, so that even a short walk gets to its lessons.
        server.Set(StudentPath("testHistory/pre"),
                   {{"chapterId", "first-steps"}, {"testType", "pretest"}, {"isReleased", true}});
        server.Merge(StudentPath(), {{"coins", 200}});
    }

    void Walk() {
        Open(SceneName::game);
        // The weights are relative. They add up to 101, so a plain tap comes up in about 60 steps
        // of 101 and joining the quiz in one.
        const std::pair<int, void (RandomWalk::*)()> moves[] = {
            {60, &RandomWalk::TapSomething},  {6, &RandomWalk::TapInHaste},       {5, &RandomWalk::TypeSomething},
            {10, &RandomWalk::DragSomething}, {3, &RandomWalk::PressAKey},        {3, &RandomWalk::LetTimePass},
            {3, &RandomWalk::SwitchNetwork},  {2, &RandomWalk::LeaveDuringALoad}, {4, &RandomWalk::HostTheQuiz},
            {1, &RandomWalk::JoinTheQuiz},    {1, &RandomWalk::TurnTheDevice},    {3, &RandomWalk::CheckForAWayOut}};
        std::vector<void (RandomWalk::*)()> weighted;
        // Each move is repeated as often as its weight, so that an even pick from the list follows
        // the weights.
        for (const auto& [weight, move] : moves) weighted.insert(weighted.end(), weight, move);

        QMap<QString, int> visits;
        for (int step = 0; step < SettingOr("TAVIMO_WALK_STEPS", 400) && !HasFailure(); ++step) {
            SCOPED_TRACE(Format("seed {0}, step {1}, in {2}", seed, step, CurrentScene()).toStdString());
            (this->*Pick(weighted))();
            EXPECT_FALSE(log.Contains(studentPassword));
            // After a failure the log is kept, so that the lines of the failing step are still
            // there to be printed.
            if (!HasFailure()) log.Clear();
            ++visits[CurrentScene()];
        }
        CheckForAWayOut();
        for (const auto& [scene, steps] : visits.asKeyValueRange())
            std::printf("%s: %d steps\n", qPrintable(scene), steps);
    }

    // The list must not be empty, so callers check those they have searched for. The element is
    // returned by value, which lets them pass a temporary list.
    template <class List>
    auto Pick(const List& list) -> std::ranges::range_value_t<List> {
        return list[random.bounded(static_cast<int>(std::size(list)))];
    }

    // Must stay above `random`, which is initialised from it: members are initialised in the order
    // of their declaration.
    const int seed = SettingOr("TAVIMO_WALK_SEED", 1);
    QRandomGenerator random{static_cast<quint32>(seed)};

private:
    /// What a person could use now and is of one of these Qt classes.
    std::vector<Element> Usable(std::initializer_list<const char*> classes) const {
        // An open barrier limits the search to what lies inside it. The list of an open combo box
        // is the exception: Qt Quick puts popups in the window's overlay, outside the barrier, so
        // the whole window is searched then.
        QQuickItem* barrier = InputBarrier::Topmost(GetEngine().Window());
        const bool popupIsOpen =
            Element(barrier ? barrier : GetEngine().Window().contentItem()).FindIf([](Element element) {
                return element.Item()->inherits("QQuickComboBox") && element.Read("down").toBool();
            });
        std::vector<Element> found;
        std::ignore =
            Element(barrier && !popupIsOpen ? barrier : GetEngine().Window().contentItem())
                .FindIf([&](Element element) {
                    const auto isOfClass = [&](const char* name) { return element.Item()->inherits(name); };
                    if (element.IsActive() && element.Item()->isEnabled() && std::ranges::any_of(classes, isOfClass))
                        found.push_back(element);
                    // Accepting no element makes the search visit them all.
                    return false;
                });
        return found;
    }

    Element PickControl() {
        std::vector<Element> controls = Usable({"QQuickAbstractButton", "QQuickComboBox"});
        if (controls.empty()) return {};
        // The ways out are on every screen; taking them every time would keep the walk on the surface.
        const auto leadsAway = [](const Element& control) {
            return control.Name().endsWith("Tab") || control.Read("glyph") == "arrow_back" ||
                   control.Read("text") == "Leave";
        };
        Element control = Pick(controls);
        // Draws again at most four times, so ways out become rare but stay possible. If half of
        // the controls lead away, all five draws do so once in 32 picks, and a screen that has
        // nothing else can still be left.
        for (int retry = 0; retry < 4 && leadsAway(control); ++retry) control = Pick(controls);
        return control;
    }

    void TapSomething() {
        // A lobby offers only the way out.
        if (CurrentScene() == SceneName::realtime && random.bounded(4) > 0) HostTheQuiz();
        const Element control = PickControl();
        control ? Tap(control, Pick(std::array{Pointer::Mouse, Pointer::Finger})) : Wait(0.5);
    }

    /// A few taps that wait for nothing.
    void TapInHaste() {
        // Must be set again before the move ends, or the later moves would not wait either.
        awaitsAnswers = false;
        for (int tap = 0; tap < 3; ++tap) {
            if (const Element control = PickControl()) TapWithoutWaiting(control);
            Step(random.bounded(2));
        }
        awaitsAnswers = true;
    }

    void TypeSomething() {
        const std::vector<Element> inputs = Usable({"QQuickTextInput"});
        if (inputs.empty()) return TapSomething();
        // "QUIZ42", the code that `JoinTheQuiz` uses, is listed twice and so comes up in two of
        // eight picks.
        Type(Pick(inputs), Pick(QStringList{"QUIZ42", "QUIZ42", "TAVIMO1", studentEmail, "2026000099", "a/b@c.d", "",
                                            " Zoë  変数 "}));
    }

    void DragSomething() {
        const std::vector<Element> chips = Usable({"DragArea"});
        const std::vector<Element> blanks = FindAll("blank");
        const std::vector<Element> views = Usable({"QQuickFlickable"});
        if (!chips.empty() && !blanks.empty()) {
            Drag(Pick(chips), Pick(blanks), Pointer::Finger);
        } else if (!views.empty()) {
            // Moves the view vertically only, by -500 to 499.
            DragBy(Pick(views), QPointF(0, random.bounded(-500, 500)));
        }
    }

    void PressAKey() { Press(Pick(std::array{Qt::Key_Tab, Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape})); }

    void LetTimePass() {
        device.gallery.Choose(
            Pick(QStringList{"", TAVIMO_SOURCE_DIR "/README.md", TAVIMO_SOURCE_DIR "/assets/pictures/logo.svg"}));
        Wait(2);
    }

    // A reachable network is cut in one of three calls. An unreachable one comes back at the next
    // call, so the walk does not stay offline for long stretches by chance alone.
    void SwitchNetwork() { device.network.IsReachable() && random.bounded(3) == 0 ? GoOffline() : GoOnline(); }

    void LeaveDuringALoad() {
        // Earlier moves may have signed the student out. The network is brought back first, for
        // signing in.
        if (GetServices().auth.CurrentUid().isEmpty()) {
            GoOnline();
            SignIn();
        }
        awaitsAnswers = false;
        // With the replies held back, the second load can begin while the first is still waiting
        // for its data. Offline there are no replies to hold.
        if (device.network.IsReachable()) proxy.HoldReplies();
        using namespace SceneName;
        for (int load = 0; load < 2; ++load) {
            GetEngine().Scenes().Load(
                Pick(std::array{menu, game, topics, lessonSlides, playLevel, realtime, profile, profileSettings}));
            Step(1 + random.bounded(3));
        }
        if (device.network.IsReachable()) proxy.Restore();
        awaitsAnswers = true;
    }

    void JoinTheQuiz() {
        server.Merge(sessionPath, {{"status", "lobby"}});
        Open(SceneName::game);
        Tap("liveQuizButton");
        // The tap may have led elsewhere, where there is no field for the code.
        if (CurrentScene() != SceneName::realtimeScan) return;
        Type("joinCodeInput", "QUIZ42");
        Tap("joinButton");
        Wait(3);
    }

    void HostTheQuiz() {
        // The quiz moves on only while the student is watching it, and otherwise goes back to the
        // lobby, where it can be joined. A watched quiz is completed in one of four calls. The
        // question index runs from -1 to 6, so it also covers the time before the first question.
        const bool isWatched = CurrentScene() == SceneName::realtime;
        server.Merge(
            sessionPath,
            {{"status", isWatched ? Pick(std::array{"inprogress", "inprogress", "inprogress", "completed"}) : "lobby"},
             {"currentQuestionIndex", random.bounded(-1, 7)},
             {"isQuestionActive", random.bounded(3) > 0},
             {"currentQuestionStartedAt", device.clock.Now()}});
        Settle();
    }

    void TurnTheDevice() { Resize(Pick(std::array{QSize(360, 640), QSize(412, 915), QSize(1280, 800)})); }

    // Fails the walk if the app is stuck behind its loading overlay or on a screen that offers no
    // usable button.
    void CheckForAWayOut() {
        WaitUntil([&] { return !IsShown("loadingPanel"); }, "the overlay to go");
        WaitUntil([&] { return !Usable({"QQuickAbstractButton"}).empty(); }, "a button");
    }
};

TEST_F(RandomWalk, OverTheSampleClass) {
    Walk();
}

TEST_F(RandomWalk, OverASpoiledCourse) {
    // The reply states no length, and another mebibyte is queued whenever the last one has been
    // written, so a download does not end by itself.
    const RawSite endless("HTTP/1.1 200 OK\r\n\r\n", QByteArray(1 << 20, 'x'));
    const QStringList badPictures{endless.Url(), server.AddSlide("corrupt.png", "\x89PNG\r\n\x1a\n corrupt").toString(),
                                  "file:///etc/passwd"};

    QFile sample(TAVIMO_SOURCE_DIR "/sample/class.json");
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QMap<QString, Fields> spoiled;
    // The file only supplies the paths. The contents are read with `Stored`, and the class's own
    // document is left as it is.
    for (const QString& path : QJsonDocument::fromJson(sample.readAll()).object().keys()) {
        if (path != classPath) spoiled[path] = Spoiled(Stored(path), random, badPictures);
    }
    server.Import(spoiled);
    // Comes after the import, which could overwrite it, and makes sure that each run meets at
    // least one bad picture.
    server.Merge(StudentPath(), {{"profilePicUrl", Pick(badPictures)}});
    Walk();
}

}  // namespace
