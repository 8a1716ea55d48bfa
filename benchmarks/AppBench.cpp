// The real app, offscreen, against the real server. ./bench runs each measurement in a process of its own.

#include <QEventLoop>
#include <ctime>

#include "Figures.h"
#include "accounts/TemporaryPassword.h"
#include "app_support/LiveSteps.h"
#include "app_support/TestTaking.h"
#include "data/LevelData.h"
#include "data/Paths.h"
#include "data/ProgressRecords.h"
#include "data/StudentRecord.h"
#include "platform/devices/Speaker.h"

namespace {

using namespace SceneName;
// GrowTheCourse adds the chapters numbered 4 to 30, so 27 join the three of the sample course.
constexpr int chapterCount = 30;
// The visit loops run from 0 to `repeats` inclusive and drop visit 0, which leaves nine samples,
// and the fifth smallest is the median.
constexpr int repeats = 9;
constexpr QSize windowSize(450, 800);

// What one launch of a program cost: the time to its first frame and the most memory it had held
// by then.
struct Start {
    double milliseconds;
    double mebibytes;
};

/// From before the process is made until it says that its first frame was shown.
Start StartOf(const QString& program, const QStringList& arguments) {
    QProcess process;
    // waitForReadyRead and readAll work on the current read channel, and the line about the first
    // screen is written to standard error.
    process.setReadChannel(QProcess::StandardError);
    const double milliseconds = MillisecondsOf([&] {
        process.start(TAVIMO_BUILD_DIR "/bin/" + program, arguments);
        // The output is gathered, not checked piece by piece, because the line may arrive split
        // over two reads. A program that ends or stays silent past the timeout of waitForReadyRead
        // raises an exception instead of giving a figure.
        for (QByteArray said; !said.contains("The first screen is up."); said += process.readAll()) {
            if (!process.waitForReadyRead()) throw std::logic_error("The program did not start: " + said.toStdString());
        }
    });
    // Read before the kill: once a process has ended, its status in /proc no longer has the memory
    // fields.
    const double mebibytes = MebibytesOf(process.processId(), "VmHWM");
    process.kill();
    process.waitForFinished();
    return {milliseconds, mebibytes};
}

// The signed-in app at a fixed window size, with helpers that time scene loads and frames. The
// tests start from this state, and some of them relaunch the app after changing `options` or the
// server's records.
class Bench : public LiveSteps<TestTaking> {
protected:
    Bench() {
        // The fault proxy would be measured along with the app.
        options.server = server.Url().toString();
        SignIn();
        Resize(windowSize);
    }

    // Each new chapter takes two records, the entry in the course and the chapter with its title.
    // All 54 go to the server in one import.
    void GrowTheCourse() {
        QMap<QString, Fields> records;
        for (int number = 4; number <= chapterCount; ++number) {
            const QString id = Format("extra-{0}", number);
            records[coursePath + "/" + id] = {{"chapterID", id}};
            records["chapters/" + id] = {{"chapterTitle", Format("One more chapter, number {0}", number)}};
        }
        server.Import(records);
    }

    // Stores a pretest result and three wins first, the progress that comes before the fourth
    // level, and then goes through the screens to that level.
    void OpenALevel() {
        StoreResult("first-steps", "pretest");
        StoreWins("unit-1", "hello", 3);
        OpenChapter("First Steps");
        OpenLevels("Hello, C++!");
        StartLevel(4);
    }

    // Waits in an event loop, so that timers, replies and frames go on meanwhile. A plain sleep
    // would hold them all up.
    static void RunFor(std::chrono::milliseconds time) {
        QEventLoop loop;
        QTimer::singleShot(time, &loop, &QEventLoop::quit);
        loop.exec();
    }

    /// From the load call to the first frame shown in which the new scene stands and `isComplete`.
    double MillisecondsToShow(const QString& scene, const std::function<bool()>& isComplete = [] { return true; }) {
        // The old scene's element tells a reload from what stood before: when a scene is loaded
        // over itself, CurrentScene() has the right name from the start, and only the end of the
        // old element shows that the new one has taken over.
        const Element previous = CurrentScene().isEmpty() ? Element() : Find(CurrentScene());
        QEventLoop loop;
        // Connected before the load, so that no frame is missed. With `loop` as the context, the
        // handler runs in the loop's own thread and is disconnected before the locals that it
        // refers to are gone.
        QObject::connect(&GetEngine().Window(), &QQuickWindow::frameSwapped, &loop, [&] {
            if (!previous && CurrentScene() == scene && isComplete()) loop.quit();
        });
        return MillisecondsOf([&] {
            GetEngine().Scenes().Load(scene);
            loop.exec();
        });
    }

    // Median time until the hub shows exactly `cards` chapter cards. Each visit comes from the
    // practice scene, so the hub is built anew, and the first visit is dropped as a warm-up. The
    // wait has no time limit, so `cards` must be the number that the hub ends up with.
    double MillisecondsToFillTheHub(std::size_t cards) {
        std::vector<double> times;
        for (int visit = 0; visit <= repeats; ++visit) {
            std::ignore = MillisecondsToShow(practice);
            RunFor(std::chrono::milliseconds(50));
            const double time = MillisecondsToShow(game, [&] { return FindAll("chapterCard").size() == cards; });
            if (visit > 0) times.push_back(time);
        }
        return Percentile(times, 0.5);
    }

    /// Drags the pointer, and times each frame from its pointer event on, without the rasterising.
    void TimeFrames(
        QPoint from, QPoint stride, int strides, std::vector<double>& times,
        const std::function<void()>& whileHeld = [] {}) {
        // Runs from beforeRendering to afterRendering. That span is taken off the whole step: a
        // step of 20 ms with 12 ms of rendering gives a sample of 8 ms.
        QElapsedTimer raster;
        // Only a context: when it goes out of scope both connections end, and with them the
        // handlers that refer to this call's locals.
        const QObject connections;
        QObject::connect(&GetEngine().Window(), &QQuickWindow::beforeRendering, &connections, [&] { raster.start(); });
        double rasterising = 0;
        QObject::connect(&GetEngine().Window(), &QQuickWindow::afterRendering, &connections,
                         [&] { rasterising += static_cast<double>(raster.nsecsElapsed()) / 1e6; });
        MovePointer(Pointer::Mouse, QEventPoint::Pressed, from);
        for (int step = 1; step <= strides; ++step) {
            // Cleared for each step, so that a sample loses its own rendering time and not that of
            // earlier steps.
            rasterising = 0;
            const double whole = MillisecondsOf([&] {
                MovePointer(Pointer::Mouse, QEventPoint::Updated, from + stride * step);
                Step();
            });
            times.push_back(whole - rasterising);
        }
        // Called before the release, while whatever exists only during a drag can still be
        // checked.
        whileHeld();
        MovePointer(Pointer::Mouse, QEventPoint::Released, from + stride * strides);
    }
};

// The two programs take turns, so that a change in the machine's load touches both alike. Of the
// 21 runs of each, the eleventh smallest is the median.
TEST_F(Bench, Start) {
    // The fixture's app must end first: the launched one uses the same data folder, and a second
    // running app would add to the load.
    app.reset();
    std::vector<double> bare;
    std::vector<double> real;
    for (int run = 0; run < 21; ++run) {
        bare.push_back(StartOf("bare_window", {}).milliseconds);
        real.push_back(
            StartOf("tavimo", {"--verbose", "--data", options.dataFolder, "--server", options.server}).milliseconds);
    }
    Report("bare_start_ms", Percentile(bare, 0.5));
    Report("start_ms", Percentile(real, 0.5));
    Report("start_ratio", Percentile(real, 0.5) / Percentile(bare, 0.5));
}

TEST_F(Bench, Scenes) {
    // So that the scenes which need a selection have one.
    OpenALevel();
    // The quiz is joined before the relaunch below, so that the realtime scenes find one.
    Open(realtimeScan);
    JoinQuiz("QUIZ42");
    LaunchInRealTime();
    // These two point into the store of the app that has just ended.
    const auto chapter = Paths::ChapterContent(AccountStore(GetServices().store), LevelData::AdminId)
                             .Document(LevelData::levelChapterId);
    LevelData::levelDocRef = Paths::LessonContent(chapter).Document("lesson-1");
    LevelData::questionRef = Paths::Question(AccountStore(GetServices().store), "hello-4");
    // The last figure is the largest of the scenes' medians, not the slowest single load.
    double slowest = 0;
    for (const char* scene : {splash, slides, login, registration, menu, about, game, topics, lessonSlides, playLevel,
                              realtimeScan, realtime, profile, profileSettings, practice, leaderboards}) {
        std::vector<double> times;
        // The same scene is loaded ten times in a row. Visit 0 replaces a different scene and is
        // dropped, so the nine timed visits each replace the scene with itself.
        for (int visit = 0; visit <= repeats; ++visit) {
            const double time = MillisecondsToShow(scene);
            if (visit > 0) times.push_back(time);
            RunFor(std::chrono::milliseconds(60));
        }
        Report(Format("scene_ms_{0}", scene), Percentile(times, 0.5));
        slowest = std::max(slowest, Percentile(times, 0.5));
    }
    Report("scene_ms", slowest);
}

TEST_F(Bench, Hub) {
    GrowTheCourse();
    // Set before the relaunch, so that the app whose idle load is measured starts with this
    // setting.
    GetServices().settings.SetInt("MusicEnabled", 0);
    LaunchInRealTime();
    // Kept to the end of the test, so that the speaker is there for the idle reading too.
    const Speaker speaker(GetServices().mixer);
    Report("hub_ms", MillisecondsToFillTheHub(chapterCount));

    // Lets the work left over from the last hub visit end before the idle time is counted.
    RunFor(std::chrono::seconds(1));
    // std::clock counts the processor time of the whole process, all threads together. With 0.2 s
    // used in 10 s of waiting, the figure is 100 * 200 / 10000 = 2 percent; several busy threads
    // could take it above 100.
    const std::clock_t before = std::clock();
    const double waited = MillisecondsOf([] { RunFor(std::chrono::seconds(10)); });
    Report("idle_cpu_percent", 100 * (1000.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC) / waited);
}

TEST_F(Bench, Frames) {
    GrowTheCourse();
    std::vector<double> scrolling;
    Open(game);
    // Each swipe goes up by 30 * 18 = 540 pixels, from y 660 to 120. The 24 swipes give 720
    // samples, of which the 99th percentile leaves out the seven slowest.
    for (int swipe = 0; swipe < 24; ++swipe) TimeFrames({225, 660}, {0, -18}, 30, scrolling);
    const auto list = Find("scrollRect").As<ScrollView>();
    // Holds when less than one view height is left below the visible part, which shows that the
    // swipes really moved through the list.
    ASSERT_GT(list.Position() + 2 * list.Height(), list.Read("contentHeight").toDouble()) << "the end was not reached";

    std::vector<double> dragging;
    OpenALevel();
    for (int drag = 0; drag < 24; ++drag) {
        // The clone is looked for while the pointer is still down, which proves that the frames
        // were those of a drag.
        TimeFrames(Reach(Find("wordChip")), {2, -6}, 30, dragging, [&] { ASSERT_TRUE(IsShown("wordChip_Clone")); });
        Settle();
    }
    Report("frame_p99_ms_scrolling", Percentile(scrolling, 0.99));
    Report("frame_p99_ms_dragging", Percentile(dragging, 0.99));
    Report("frame_p99_ms", std::max(Percentile(scrolling, 0.99), Percentile(dragging, 0.99)));
}

// Plays the whole chapter, from the pretest over both lessons with four levels each to the
// posttest, so that the peak covers what a student would open.
TEST_F(Bench, Memory) {
    const Speaker speaker(GetServices().mixer);
    Open(menu);
    Open(game);
    TapText("First Steps");
    TakeTest("pretestCard");
    for (const char* lesson : {"Hello, C++!", "Printing and comments"}) {
        TapText(lesson);
        Tap("startLessonButton");
        TurnWheel("slidesView", 40);
        Tap("backButton");
        OpenLevels(lesson);
        StartLevel(1);
        // The button is tapped after the fourth win as well, and from there the walk goes on to
        // the congratulations.
        for (int level = 0; level < 4; ++level) {
            AnswerRightly();
            Tap("winNextLevelButton");
        }
        Tap("congratsHomeButton");
    }
    TakeTest("posttestCard");
    // The peak counts only if the walk got through everything. The space at the end belongs to the
    // label's text.
    ASSERT_EQ(TextOf("topicProgress"), "Completed 100% ");

    // The peak covers this process from its start, the test's own tools included. The bare window
    // runs as a separate process and does not add to it.
    const double peak = MebibytesOf(QCoreApplication::applicationPid(), "VmHWM");
    const double bare = StartOf("bare_window", {}).mebibytes;
    Report("bare_memory_mib", bare);
    Report("memory_mib", peak);
    Report("memory_ratio", peak / bare);
}

TEST_F(Bench, Growth) {
    OpenALevel();
    // Ten scenes, so that both readings are taken on the same one.
    const std::array tour{menu,   about,        login,     registration, game,
                          topics, lessonSlides, playLevel, profile,      profileSettings};
    // Read after 50 loads, when what is loaded once and then kept is already in memory.
    double early = 0;
    for (std::size_t load = 1; load <= 300; ++load) {
        // Both 50 and 300 are multiples of ten, so both readings fall on index 0, the menu.
        Open(tour[load % tour.size()]);
        // The log and the list of sounds grow with every load and would otherwise be counted as
        // growth of the app.
        log.Clear();
        sounds.clear();
        if (load == 50) early = MebibytesOf(QCoreApplication::applicationPid(), "VmRSS");
    }
    // Uses the memory resident now, as a peak can never fall. From 200 to 220 MiB gives 10
    // percent.
    Report("growth_percent", 100 * (MebibytesOf(QCoreApplication::applicationPid(), "VmRSS") / early - 1));
}

TEST_F(Bench, Classes) {
    for (const int classes : {1, 20, 200}) {
        // These ids come before the student's own class, so every lookup passes them all.
        QMap<QString, Fields> others;
        // Starts at 1 because the student's own class is the first: 1 adds none, 20 adds a1 to
        // a19, and 200 writes those again and goes on to a199.
        for (int number = 1; number < classes; ++number) {
            others[Format("classes/a{0}", number)] = {{"classCode", Format("A{0}", number)}, {"createdBy", "somebody"}};
        }
        if (!others.isEmpty()) server.Import(others);

        std::vector<double> signIns;
        for (int run = 0; run < 5; ++run) {
            // A new folder for each run, so that no sign-in finds anything kept by an earlier one.
            options.dataFolder = folder.filePath(Format("device-{0}-{1}", classes, run));
            Launch();
            Open(menu);
            // The login scene has to replace the menu first, or the wait for the menu below would
            // be over at once.
            Open(login);
            Type("emailInput", studentEmail);
            Type("passwordInput", studentPassword);
            signIns.push_back(MillisecondsOf([&] {
                TapWithoutWaiting("loginButton");
                WaitUntil([&] { return CurrentScene() == menu; });
            }));
        }
        Report(Format("sign_in_ms_{0}_classes", classes), Percentile(signIns, 0.5));
        // Starts again on the folder of the last run, where the student has already signed in. The
        // course has not grown here, hence three cards.
        LaunchInRealTime();
        Report(Format("hub_ms_{0}_classes", classes), MillisecondsToFillTheHub(3));
    }
}

TEST_F(Bench, Activation) {
    using namespace std::chrono_literals;
    const QString tempPassword = "Temp1234";
    // Each device activates a student whom registration left with the progress records of the sample course.
    const auto activationMilliseconds = [&](std::chrono::milliseconds line, int student) {
        const QString email = Format("student{0}@example.org", student);
        const QString pending = classPath + "/students/" + email;
        QMap<QString, Fields> records{
            {pending, StudentRecord::Pending("2026000100", "New Student", email, HashPassword(tempPassword),
                                             device.clock.Now())}};
        // Gives the student one progress record for each chapter and an empty one for each lesson,
        // so the work of an activation grows with the course.
        for (const QString& chapter : server.List(coursePath).keys()) {
            const QString progress = pending + "/chapterProgress/" + chapter;
            records[progress] = ChapterProgressRecord::FieldsFor(0, device.clock.Now());
            for (const QString& lesson : server.List(coursePath + '/' + chapter + "/lessons").keys()) {
                records[progress + "/lessonProgress/" + lesson] = {};
            }
        }
        server.Import(records);
        options.dataFolder = folder.filePath(Format("device-{0}", student));
        // Set before the launch, so the whole session has the delay, though only the last step is
        // timed.
        proxy.DelayReplies(line);
        Launch();
        Open(login);
        Type("emailInput", email);
        Type("passwordInput", tempPassword);
        Tap("loginButton");
        WaitUntilShown("changePasswordPanel");
        Type("newPasswordInput", "chosen-password");
        Type("confirmPasswordInput", "chosen-password");
        const double time = MillisecondsOf([&] {
            TapWithoutWaiting("changePasswordButton");
            WaitUntil([&] { return CurrentScene() == menu; });
        });
        // A menu shown before the pending record was gone would make the time too short, so this
        // is an error and not a figure.
        if (server.Get(pending)) throw std::logic_error("The pending record is still there");
        return time;
    };
    // Through the fault proxy, which makes the slow line.
    options.server = proxy.Url().toString();
    constexpr auto slowLine = 150ms;
    std::vector<double> fast;
    std::vector<double> slow;
    for (int run = 0; run < 5; ++run) {
        // Even numbers for the fast line and odd ones for the slow, so that the ten students are
        // all different.
        fast.push_back(activationMilliseconds(0ms, 2 * run));
        slow.push_back(activationMilliseconds(slowLine, 2 * run + 1));
    }
    // With medians of 950 ms and 200 ms, for example, the difference of 750 ms over a delay of 150
    // ms gives five round trips.
    const double slowTime = Percentile(slow, 0.5);
    Report("activation_ms_150ms_line", slowTime);
    // The answers that it waited for one after another: each costs the line's delay once.
    Report("activation_round_trips",
           std::round((slowTime - Percentile(fast, 0.5)) / static_cast<double>(slowLine.count())));
}

}  // namespace
