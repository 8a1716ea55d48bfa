/*
 * Lets a test play the host: its helpers write the sample quiz straight to the server and read
 * back what the app shows or has stored. AddPlayer, SetQuestions and HostOpens only write, and so
 * work at any time. OpenQuestion, CloseQuestion and ChangeSession also wait until the app has
 * taken the change in, so they need an app that already follows the session, as after EnterLobby.
 */
#pragma once

#include "app_support/ClassTest.h"
#include "app_support/LiveSteps.h"
#include "live/quiz/LiveRecords.h"

/// The sample quiz, with the test as its host. Its questions, with the right answers:
/// 0 "<iostream>", 1 "True", 2 "1", 3 "False", 4 "3". Each has 20 seconds.
class LiveTest : public LiveSteps<ClassTest> {
protected:
    static inline const QString quiz = "gameSessions/warm-up";
    static constexpr QColor white{255, 255, 255};
    static constexpr QColor yellow{255, 235, 4};
    static constexpr QColor green{0, 255, 0};

    void OpenJoinScreen() {
        SignIn();
        Open(SceneName::realtimeScan);
    }
    void EnterLobby() {
        OpenJoinScreen();
        JoinQuiz("QUIZ42");
    }

    void SetQuestions(const QList<Live::Question>& questions) {
        // The session is built only to get the questions in their stored form; merging that one
        // field leaves the rest of the quiz alone.
        server.Merge(quiz, {{"questions", GameSession{.questions = questions}.ToFields()["questions"]}});
    }
    void AddPlayer(const QString& id, const QString& name, int score = 0) {
        server.Set(PlayerPath(id), Participant{id, name, score}.ToFields());
    }
    void HostOpens(int index, const QDateTime& startedAt) {
        // All in one write, so that the app can't see the question open with the index or start of
        // the one before.
        server.Merge(quiz, {{"status", "inprogress"},
                            {"currentQuestionIndex", index},
                            {"isQuestionActive", true},
                            {"currentQuestionStartedAt", startedAt}});
    }

    // The host acts, and the app has shown it.
    void OpenQuestion(int index, double secondsAgo = 0) {
        // Counts back on the device's clock: 2.5 seconds ago becomes -2500 ms, and that much of
        // the time is already gone.
        Host([&] { HostOpens(index, device.clock.Now().addMSecs(qRound64(-1000 * secondsAgo))); });
    }
    void CloseQuestion() { ChangeSession({{"isQuestionActive", false}}); }
    void ChangeSession(const Fields& fields) {
        Host([&] { server.Merge(quiz, fields); });
    }

    [[nodiscard]] static QString PlayerPath(const QString& id) { return quiz + "/participants/" + id; }
    [[nodiscard]] int StoredScore() { return Stored(PlayerPath(uid))["score"].AsInt(); }
    [[nodiscard]] Answer StoredAnswer(int index) {
        return Answer::FromFields(Stored(Format("{0}/answers/{1}_{2}", quiz, index, uid)));
    }
    [[nodiscard]] bool CanAnswer() const {
        return std::ranges::any_of(ShownAnswerButtons(), [this](const Element& button) { return IsEnabled(button); });
    }
    [[nodiscard]] QStringList ChoicesIn(const QColor& color) const {
        QStringList choices = ShownChoices();
        choices.removeIf([&](const QString& choice) { return ColorOf(ButtonOf(choice)) != color; });
        return choices;
    }

private:
    void Host(const std::function<void()>& act) {
        const auto updates = [this] { return log.Count("Session status updated"); };
        // Compares counts, because earlier changes have left the same line in the log. The count
        // is taken before acting, or a quick update could be missed.
        const qsizetype before = updates();
        act();
        WaitForHost([&] { return updates() > before; });
    }
};
