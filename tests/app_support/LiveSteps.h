#pragma once

#include "app_support/AppTest.h"

/// A student's steps in a live quiz, for a fixture that is built on `AppTest`.
template <std::derived_from<AppTest> Fixture>
class LiveSteps : public Fixture {
protected:
    using Fixture::Fixture;

    /// From the join screen into the lobby.
    void JoinQuiz(const QString& code) {
        this->Type("joinCodeInput", code);
        this->Tap("joinButton");
        this->WaitForScene(SceneName::realtime);
        WaitForHost([this] { return !this->TextOf("participantCountText").isEmpty(); }, "the list of players");
    }

    /// Waits for what the server sends. The app's clock stands still meanwhile, so a countdown loses nothing by it.
    void WaitForHost(const std::function<bool()>& condition, const QString& what = "the host") {
        const auto afterAFrame = [&] {
            this->GetServices().frames.RunFrame();
            return condition();
        };
        if (!ProcessEventsUntil(afterAFrame)) throw std::logic_error("Waited in vain for " + what.toStdString());
    }

    /// By its counter, such as "2/5".
    void WaitForQuestion(const QString& counter) {
        WaitForHost([&] { return this->IsShown("gamePanel") && this->TextOf("questionCounterText") == counter; },
                    "question " + counter);
    }

    [[nodiscard]] std::vector<Element> ShownAnswerButtons() const {
        if (!this->IsShown("trueOrFalsePanel")) return this->FindAll("choiceButton");
        return {this->Find("trueButton"), this->Find("falseButton")};
    }

    [[nodiscard]] QStringList ShownChoices() const {
        QStringList texts;
        for (const Element& button : ShownAnswerButtons()) texts << this->TextOf(button);
        return texts;
    }

    [[nodiscard]] Element ButtonOf(const QString& choice) const {
        return ShownAnswerButtons().at(ShownChoices().indexOf(choice));
    }

    /// Taps that choice, and waits until its writes have ended.
    void AnswerLive(const QString& choice) {
        this->TapWithoutWaiting(ButtonOf(choice));
        WaitForHost([this] { return this->GetServices().background.IsIdle() && !this->app->IsBusy(); }, "the writes");
    }

    /// The rows that the board has made, from the top: "#1 Ada Lovelace 80".
    [[nodiscard]] QStringList ShownRanking() const {
        QEvent draw(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&this->GetEngine().Window(), &draw);
        QMap<double, QString> rows;
        for (const Element& row : this->FindAll("rankingRow")) {
            QStringList texts;
            for (const Element& label : row.Children()) texts << this->TextOf(label);
            rows.insert(row.Item()->y(), texts.join(u' '));
        }
        return rows.values();
    }
};
