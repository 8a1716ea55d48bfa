#pragma once

#include "accounts/profile/ReleasedResults.h"
#include "engine/Behaviour.h"
#include "store/AuthService.h"
#include "store/DocumentStore.h"

/// The released test results from every class that holds the student, grouped by chapter.
class TestHistoryList : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        DocumentStore& store;
        AuthService& auth;
    };

    ELEMENT(Panel, contentParent)
    /// Shown when a load has ended without a result.
    ELEMENT(Panel, emptyNote)
    /// A chapter's group. Its rows go under its "TestsHolder", when it has one.
    TEMPLATE(containerTemplate)
    TEMPLATE(titleTemplate)
    /// A button with the labels "TestTitle", "Score" and "Date".
    TEMPLATE(testTemplate)

    /// Replaces the list, and a load that is still under way.
    void Reload();

private:
    Task<> LoadTestHistory();
    void AddGroup(const ChapterResults& chapter);
    void AddRow(Panel parent, const QString& chapterTitle, const ResultSummary& result);
    static void OpenTestDetail(const ResultSummary& result);

    Wired<Needs> needs{this};
};
