#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>

/// Whether it holds a letter of a right-to-left script, such as Hebrew or Arabic.
[[nodiscard]] bool HoldsRightToLeft(const QString& text);

/// Code as its reader expects it, whatever scripts it holds: each name, number, operator and sign keeps its place from
/// left to right, a name in a right-to-left script reads right to left within itself, and the words of a string literal
/// or a comment read as the prose they are. Left alone, a text takes its direction from its first letter, and a
/// right-to-left name draws the signs and numbers beside it into its own run: `عدد = عدد + 1;` would show as
/// `;1 + عدد = عدد`. Right-to-left names that follow each other with blanks between read as one piece of prose.
[[nodiscard]] QString LaidOutAsCode(const QString& text);

/// Prose as its reader expects it: each line in the direction of its first letter, and within a right-to-left line each
/// piece of code, or Latin name with its signs, in one left-to-right piece, so that `C++` does not show as `++C`.
[[nodiscard]] QString LaidOutAsProse(const QString& text);

/// Attached to a label, it shows the label's text laid out as code (`TextLayout.code: true`) or as prose, with its
/// lines broken where a reader breaks them in a script that Qt would break anywhere (`WithLinesBroken`), while
/// `written` and `Label::Text` still read the text as it was written.
class TextLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It is attached to a label")
    QML_ATTACHED(TextLayout)
    Q_PROPERTY(bool code MEMBER code WRITE SetCode NOTIFY codeChanged)
    Q_PROPERTY(QString written READ Written NOTIFY writtenChanged)

public:
    explicit TextLayout(QObject* label);

    [[nodiscard]] static TextLayout* qmlAttachedProperties(QObject* label) { return new TextLayout(label); }
    /// The one attached to the label, if any.
    [[nodiscard]] static const TextLayout* Of(const QObject* label);

    [[nodiscard]] const QString& Written() const { return written; }
    void SetCode(bool isCode);

signals:
    void codeChanged();
    void writtenChanged();

private slots:
    void Follow();
    void Rewrap();

private:
    void Show();

    QPointer<QObject> label;
    bool code = false;
    QString written;
    QString shown;
};
