#pragma once

#include "store/Snapshots.h"

// The records of a live quiz, which the app shares with the teacher's tool. A missing or null field reads as empty, 0
// or false; one of another type throws `WrongType`.

namespace SessionStatus {

inline constexpr QLatin1StringView lobby("lobby");
inline constexpr QLatin1StringView inProgress("inprogress");
inline constexpr QLatin1StringView completed("completed");

}  // namespace SessionStatus

namespace Live {

/// A question as a session holds it, which is not the record that levels and tests play.
struct Question {
    /// The id of the same question in `questions`, where its answers are counted.
    QString id;
    QString text;
    /// Absent is not the same as empty: it makes a true/false question.
    std::optional<QStringList> choices;
    /// An index into `choices`.
    int correctAnswer = 0;
    QString explanation;

    [[nodiscard]] static Question FromFields(const Fields& fields);
    [[nodiscard]] Fields ToFields() const;
};

}  // namespace Live

/// Only the teacher's tool writes it.
struct GameSession {
    /// The document's id; not a field.
    QString id;
    QString title;
    QString joinCode;
    /// Seconds for each question.
    int timeLimit = 0;
    int maxParticipants = 0;
    QList<Live::Question> questions;
    /// One of `SessionStatus`, as a rule.
    QString status;
    int currentQuestionIndex = 0;
    bool isQuestionActive = false;
    bool joinLocked = false;
    Timestamp createdAt;
    Timestamp currentQuestionStartedAt;
    QString adminId;

    [[nodiscard]] static GameSession FromDocument(const DocumentSnapshot& document);
    [[nodiscard]] Fields ToFields() const;
};

/// A student in a session. The document's id is the uid.
struct Participant {
    QString uid;
    QString displayName;
    int score = 0;
    bool connected = false;
    bool ready = false;
    Timestamp joinedAt;

    [[nodiscard]] static Participant FromFields(const Fields& fields);
    [[nodiscard]] Fields ToFields() const;
};

/// One student's answer to one question.
struct Answer {
    QString uid;
    int questionIndex = 0;
    /// In the stored order of the choices, whatever order the student saw.
    int selectedChoice = 0;
    QString choiceText;
    Timestamp submittedAt;
    bool isCorrect = false;
    int pointsEarned = 0;

    [[nodiscard]] static Answer FromFields(const Fields& fields);
    [[nodiscard]] Fields ToFields() const;
};

/// A row of the ranking. It is never stored.
struct PlayerScore {
    QString uid;
    QString displayName;
    int score = 0;
    int rank = 0;

    [[nodiscard]] static PlayerScore FromFields(const Fields& fields);
    [[nodiscard]] Fields ToFields() const;
};
