#include "accounts/profile/TestHistoryList.h"

#include "data/Paths.h"
#include "engine/elements/Controls.h"
#include "platform/Log.h"

void TestHistoryList::Reload() {
    StopAllRoutines();
    contentParent.DestroyChildren();
    emptyNote.Hide();
    StartRoutine(LoadTestHistory());
}

Task<> TestHistoryList::LoadTestHistory() {
    Log::Info("🔎 Loading test history...");
    const QString uid = needs->auth.CurrentUid();
    if (uid.isEmpty()) co_return Log::Warning("⚠ No user logged in.");

    const QuerySnapshot classes = co_await Paths::Classes(AccountStore(needs->store)).Get();
    Log::Info("Found {0} classes.", classes.Count());
    bool isEmpty = true;
    for (const DocumentSnapshot& classRecord : classes) {
        Log::Info("Checking class: {0}", classRecord.Id());
        const DocumentSnapshot student = co_await Paths::Students(classRecord.Reference()).Document(uid).Get();
        if (!student.Exists()) {
            Log::Info("Student {0} not found in class {1}.", uid, classRecord.Id());
            continue;
        }
        Log::Info("Student {0} found in class {1}.", uid, classRecord.Id());

        const QuerySnapshot records = co_await Paths::TestHistory(student.Reference()).Get();
        Log::Info("Found {0} test history records for student {1}.", records.Count(), uid);
        for (const ChapterResults& chapter : GroupReleasedResults(records)) {
            AddGroup(chapter);
            isEmpty = false;
        }
    }
    emptyNote.SetActive(isEmpty);
    Log::Info("✅ Finished loading test history.");
}

void TestHistoryList::AddGroup(const ChapterResults& chapter) {
    Log::Info("Spawning UI for chapter {0} with {1} tests.", chapter.chapterId, chapter.records.size());
    const Panel group = containerTemplate.Instantiate(contentParent);
    Label::FirstIn(titleTemplate.Instantiate(group)).SetText(chapter.Title());
    const Panel holder = group.Find("TestsHolder");
    for (const DocumentSnapshot& record : chapter.records) {
        AddRow(holder ? holder : group, chapter.Title(), ResultSummary::Of(record));
    }
}

void TestHistoryList::AddRow(Panel parent, const QString& chapterTitle, const ResultSummary& result) {
    Log::Info("Adding test: {0} | Score: {1}/{2} | Date: {3}", result.testType, result.score, result.total,
              result.date);
    const auto row = testTemplate.Instantiate(parent).As<Button>();
    row.Find<Label>("TestTitle").SetText(result.testType.toUpper());
    row.Find<Label>("Score").SetText(Format("Score: {0}/{1}", result.score, result.total));
    row.Find<Label>("Date").SetText(result.date);
    row.OnClick([chapterTitle, result] {
        Log::Info("Clicked {0} - {1}", chapterTitle, result.testType);
        OpenTestDetail(result);
    });
}

void TestHistoryList::OpenTestDetail(const ResultSummary& /*result*/) {
    Log::Info("Previewing test detail...");
}
