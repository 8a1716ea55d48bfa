#pragma once

#include "course/topics/TopicsPanels.h"
#include "engine/elements/Controls.h"

enum class TestKind { Pretest, Posttest };

/// "Pre-test" or "Post-test".
[[nodiscard]] QString NameOf(TestKind kind);

/// What a test card leads to: the test's title, its number of questions, and Start.
class TestOverview : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    REFERENCE(TopicsPanels, panels)
    Q_PROPERTY(QQuickItem* numberOfItemsText MEMBER NumberOfItemsText)  // QML has no capitalised properties.
    Label NumberOfItemsText;
    ELEMENT(Button, startTestButton)

    /// A test without questions only says that it is not available.
    void Open(TestKind kind, const QString& chapterTitle, const QStringList& items);
    void SayNotAvailable(TestKind kind) const;
    Q_INVOKABLE void CloseTestOverview();

signals:
    /// `items` are the question ids in stored order.
    void startPressed(TestKind kind, const QString& title, const QStringList& items);
    void closed();
};
