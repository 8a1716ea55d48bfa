#pragma once

#include "live/quiz/LiveRecords.h"
#include "store/DocumentStore.h"

/// All that storing an answer takes, fixed at the moment of the press.
struct Submission {
    QString sessionId;
    Live::Question question;
    Answer answer;
    /// For the log.
    QString playerName;
};

/// Stores the answer record, adds its points to the student's score, and starts the tracking without waiting for it.
/// False when the record could not be stored, and nothing else was done. Made for `BackgroundWork::Run`.
Task<bool> SaveAnswer(AccountStore store, Submission submission);
