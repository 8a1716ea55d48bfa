/*
 * Opens the panel for a chapter's test with its title and question count, and hands title and
 * questions on through startPressed when Start is clicked; without questions it shows the
 * not-available pop-up instead.
 */
#include "course/topics/TestOverview.h"

#include "platform/Format.h"

QString NameOf(TestKind kind) {
    return kind == TestKind::Pretest ? "Pre-test" : "Post-test";
}

void TestOverview::Open(TestKind kind, const QString& chapterTitle, const QStringList& items) {
    if (items.isEmpty()) return SayNotAvailable(kind);

    const QString title = chapterTitle + ' ' + NameOf(kind);
    // ShowOnly also hides testOverviewPanel, so the overview must be shown after it, on top of the
    // chapter page.
    panels->ShowOnly(panels->viewLessonPanel);
    panels->testOverviewPanel.Show();
    NumberOfItemsText.SetText(Format("{0} questions", items.size()));
    panels->testTitle.SetText(title);
    startTestButton.OnClick([this, kind, title, items] { emit startPressed(kind, title, items); });
    startTestButton.SetInteractable(true);
}

void TestOverview::SayNotAvailable(TestKind kind) const {
    panels->ShowNotAvailable(kind == TestKind::Pretest ? "Pre-test not available" : "Post-test not available",
                             "Try again later");
}

void TestOverview::CloseTestOverview() {
    panels->overviewLessonDesc.SetText({});
    panels->testTitle.SetText({});
    panels->ShowOnly(panels->viewLessonPanel);
    emit closed();
}
