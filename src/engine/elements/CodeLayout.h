#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>

/// Records do not say what is code, so this goes by line breaks and by the signs that prose does without.
[[nodiscard]] bool LooksLikeCode(const QString& text);

/// Whether it holds a letter of a right-to-left script, such as Hebrew or Arabic.
[[nodiscard]] bool HoldsRightToLeft(const QString& text);

/// The text as a label shows it when it is code. A text takes its direction from its first letter, and its lines
/// share it, so a Hebrew or Arabic literal, or a question asked in those scripts, would turn the code around:
/// `"שלום";` would show as `;"שלום"`. Here the text is set left to right, and a line of prose keeps its own direction
/// within it: one that does not look like code, or that begins with a right-to-left letter, even where it quotes code.
/// A text of prose alone, or without right-to-left letters, stays as it is.
[[nodiscard]] QString LaidOutAsCode(const QString& text);

/// Attached to a label, `CodeLayout.code: true` shows its text laid out as code, however the text is set, while
/// `Label::Text` still reads it as it was written.
class CodeLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It is attached to a label")
    QML_ATTACHED(CodeLayout)
    Q_PROPERTY(bool code MEMBER code WRITE SetCode NOTIFY codeChanged)

public:
    explicit CodeLayout(QObject* label);

    [[nodiscard]] static CodeLayout* qmlAttachedProperties(QObject* label) { return new CodeLayout(label); }
    /// The one attached to the label, if any.
    [[nodiscard]] static const CodeLayout* Of(const QObject* label);

    [[nodiscard]] const QString& Written() const { return written; }
    void SetCode(bool isCode);

signals:
    void codeChanged();

private slots:
    void Follow();

private:
    void Show();

    QPointer<QObject> label;
    bool code = false;
    QString written;
    QString shown;
};
