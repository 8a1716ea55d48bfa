#pragma once

#include "course/words/EdgeScroller.h"
#include "engine/Behaviour.h"
#include "engine/elements/Label.h"
#include "engine/input/DragEvents.h"

class ScaledCanvas;

/// A word chip, in one of three roles. A bank word never moves: dragging it makes a drag clone, which follows the
/// pointer until the drag ends, and a drop leaves a placed copy in the blank. So one word can fill several blanks.
class DraggableWord : public Behaviour, public DragHandler {
    Q_OBJECT
    QML_ELEMENT
    /// A disabled chip cannot be dragged.
    Q_PROPERTY(bool enabled READ IsEnabled WRITE SetEnabled NOTIFY enabledChanged)

public:
    ELEMENT(Label, label)
    SETTING(QString, word)
    bool isClone = false;

    void Initialize(const QString& wordText);
    [[nodiscard]] bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);

    /// A placed copy of a bank word; a chip that is a copy already gives itself.
    [[nodiscard]] Element CreateCloneForDropSlot();
    /// A copy destroys itself; a bank word goes back to where it started.
    void ResetToOriginal();
    void SnapTo(Element newParent);

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

signals:
    void enabledChanged();

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { dragClone.Destroy(); }

    [[nodiscard]] Element Chip() const { return Item(); }
    /// A copy on the drag layer; null when the chip cannot be copied.
    [[nodiscard]] DraggableWord* Copy(const QString& nameEnding);
    void SetBlocksRaycasts(bool blocks) const;

    bool enabled = true;
    Element originalParent;
    Element lastParentBeforeDrag;
    QPointF startAnchoredPos;
    ScaledCanvas* parentCanvas = nullptr;
    Element dragLayer;
    Element dragClone;
    EdgeScroller edgeScroller{*this};
};
