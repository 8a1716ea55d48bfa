#pragma once

struct QuizSize {
    int students = 0;
    /// Two servers over one PostgreSQL, each with half of the students, in place of one over SQLite.
    bool twoServers = false;
};

struct QuizFigures {
    double openP99Ms = 0;
    double settleSeconds = 0;
    int lost = 0;
};

/// Starts the servers and the students, hosts one question, and checks what was stored. Throws when a step fails or
/// takes too long.
QuizFigures RunQuiz(QuizSize size);
