#pragma once

#include "course/words/DraggableWord.h"

class LayoutElement;

/// What all blanks report.
class DropEvents : public QObject {
    Q_OBJECT

signals:
    /// The last step of every accepted drop.
    void OnWordDropped();
};

/// A blank of a sentence. The words that it holds are its only child items, and it is as wide as the first needs.
class DropSlot : public Behaviour, public DropHandler {
    Q_OBJECT
    QML_ELEMENT

public:
    SETTING(QString, correctAnswer)
    /// A drop replaces the word that is there.
    SETTING(bool, oneItemOnly, true)
    SETTING(float, minWidth, 100)
    SETTING(float, padding, 20)

    [[nodiscard]] static DropEvents& Events();

    [[nodiscard]] Element FirstChild() const;
    [[nodiscard]] bool IsFilled() const { return FirstChild().Item() != nullptr; }
    /// Case does not matter.
    [[nodiscard]] bool IsFilledCorrectly() const;
    /// Takes everything out, at the end of the frame.
    void Empty() const;
    void ResetSizeToMin();

    void OnDrop(const PointerEvent& event) override;

private:
    void Awake() override;
    void Start() override { ResetSizeToMin(); }
    void OnDestroy() override;

    void OnChildrenChanged();
    void ConfigurePlacedWordContainer(Element placed) const;
    void ResizeToChild(const DraggableWord* chip);
    void EnsureResponsiveFontSize(const Label& label) const;
    void SetWidth(double width);

    QPointer<LayoutElement> layoutElement;
};

/// The font size of a placed word on a screen that many pixels wide.
[[nodiscard]] float PlacedWordFontSize(int screenWidth);
