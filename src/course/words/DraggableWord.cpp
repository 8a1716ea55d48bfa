/*
 * Lets a word be dragged out of a word bank while the word itself stays put. OnBeginDrag makes a
 * copy on a drag layer above the canvas's other children and hands the drag over to it, so OnDrag
 * moves the copy, and OnEndDrag destroys it if it is still on that layer. A drop slot calls
 * CreateCloneForDropSlot for the copy that remains, and ResetToOriginal to take a chip out again.
 */
#include "course/words/DraggableWord.h"

#include <QQmlContext>

#include "engine/ScaledCanvas.h"
#include "engine/input/HitTest.h"
#include "engine/layout/LayoutGroup.h"

namespace {

// Finds the canvas's layer by name or adds it, so that the chips of one canvas share it.
Element DragLayerOf(Element canvas) {
    for (const Element& child : canvas.Children()) {
        if (child.Name() == "DragLayer") return child;
    }
    const Element layer = canvas.AddChild("DragLayer");
    layer.Write("anchors.fill", QVariant::fromValue(canvas.Item()));
    // Scenes stand on the canvas at depths of their own, so being the last child is not enough.
    layer.Item()->setZ(std::numeric_limits<float>::max());
    return layer;
}

}  // namespace

void DraggableWord::Awake() {
    parentCanvas = ScaledCanvas::Above(Item());
    if (!parentCanvas) parentCanvas = &GetEngine().Canvas();
    label.SetText(word);
}

void DraggableWord::Start() {
    // A drag clone already has its originalParent from OnBeginDrag; its own parent at first is the
    // drag layer.
    if (!originalParent) originalParent = Chip().Parent();
    startAnchoredPos = Chip().LocalPosition();
    dragLayer = DragLayerOf(parentCanvas);
}

void DraggableWord::Initialize(const QString& wordText) {
    word = wordText;
    label.SetText(word);
}

void DraggableWord::SetEnabled(bool value) {
    if (std::exchange(enabled, value) != value) emit enabledChanged();
}

DraggableWord* DraggableWord::Copy(const QString& nameEnding) {
    Element chip = Chip().Clone(dragLayer);
    // A chip that its scene declares comes from no template, but its own QML file serves as one.
    if (const QQmlContext* file = qmlContext(this); !chip && file && file->contextObject() == Item()) {
        QQmlComponent type(&GetEngine().Qml(), file->baseUrl());
        chip = Template(&type).Instantiate(dragLayer);
    }
    auto* copy = chip.Get<DraggableWord>();
    if (!copy) return nullptr;
    chip.SetName(Chip().Name() + nameEnding);
    copy->isClone = true;
    copy->Initialize(word);
    return copy;
}

Element DraggableWord::CreateCloneForDropSlot() {
    if (isClone) return Chip();
    DraggableWord* copy = Copy("_Placed");
    if (!copy) return {};
    copy->SetEnabled(false);
    return copy->Chip();
}

void DraggableWord::ResetToOriginal() {
    if (isClone) return Chip().Destroy();
    SnapTo(originalParent);
    // Inside a layout group the group sets the position, so the old one is put back only without a
    // group.
    if (originalParent && !originalParent.Get<LayoutGroup>()) Chip().SetLocalPosition(startAnchoredPos);
}

void DraggableWord::SnapTo(Element newParent) {
    if (!newParent) return;
    Chip().SetParent(newParent);
    Chip().SetLocalPosition({});
    if (newParent.Get<LayoutGroup>()) GetEngine().Layouts().RebuildNow(newParent);
}

void DraggableWord::OnBeginDrag(PointerEvent& event) {
    if (isClone) {
        lastParentBeforeDrag = Chip().Parent();
        startAnchoredPos = Chip().LocalPosition();
        return SetBlocksRaycasts(false);
    }
    DraggableWord* copy = Copy("_Clone");
    if (!copy) return;
    copy->originalParent = copy->lastParentBeforeDrag = Chip().Parent();
    copy->parentCanvas = parentCanvas;
    copy->dragLayer = dragLayer;
    // Lets the pointer hit the slot beneath the copy instead of the copy itself.
    copy->SetBlocksRaycasts(false);

    // From here on the event carries the copy, which is the chip that DropSlot::OnDrop finds in
    // pointerDrag.
    dragClone = event.pointerDrag = copy->Chip();
    dragClone.SetWidth(Chip().Width());
    dragClone.SetHeight(Chip().Height());
    dragClone.Item()->setPosition(Item()->mapToItem(dragLayer, QPointF()));
}

void DraggableWord::OnDrag(const PointerEvent& event) {
    if (!isClone) return;
    // The delta is turned into canvas units: 10 at a scale of 2 moves the chip by 5.
    Item()->setPosition(Item()->position() + event.delta / parentCanvas->scale());
    edgeScroller.Follow(originalParent, event.position);
}

void DraggableWord::OnEndDrag(const PointerEvent& /*event*/) {
    edgeScroller.Stop();
    SetBlocksRaycasts(true);
    // Still being on the drag layer means that nothing has given it a new parent.
    if (isClone && Chip().Parent().Item() == dragLayer.Item()) Chip().Destroy();
}

void DraggableWord::SetBlocksRaycasts(bool blocks) const {
    if (auto* group = Chip().Get<CanvasGroup>()) group->blocksRaycasts = blocks;
}
