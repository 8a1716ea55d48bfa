/*
 * Runs a blank that takes a dragged word and grows to fit it. OnDrop does not keep the chip that
 * was dragged: it looks up the bank word with the same text, places a fresh copy of it and
 * destroys the dragged one. ConfigurePlacedWordContainer ties the copy to the blank's edges, and
 * ResizeToChild then derives the blank's width from the word and has the surrounding rows laid out
 * again. OnChildrenChanged does the same for the first child when children come or go, and shrinks
 * an empty blank. The slots report drops through one shared Events object.
 */
#include "course/words/DropSlot.h"

#include "engine/ScaledCanvas.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/LayoutElement.h"
#include "platform/Log.h"
#include "shell/layout/WrapLayoutGroup.h"

namespace {

constexpr double spareWidth = 150;
constexpr double labelInset = 5;

float FontScale(int screenWidth) {
    return std::clamp(static_cast<float>(screenWidth) / 1920, 0.5F, 2.0F);
}

}  // namespace

// The scale is 1 at a width of 1920 and stays between 0.5 and 2; each range of widths then has
// limits of its own. A width of 720 gives 0.5 * 50 = 25, 1000 gives about 26, and 1920 gives 50,
// which is cut to 40.
float PlacedWordFontSize(int screenWidth) {
    const float size = FontScale(screenWidth) * 50;
    if (screenWidth < 800) return std::clamp(size, 16.0F, 28.0F);
    return screenWidth < 1200 ? std::clamp(size, 20.0F, 32.0F) : std::clamp(size, 24.0F, 40.0F);
}

DropEvents& DropSlot::Events() {
    static DropEvents events;
    return events;
}

void DropSlot::Awake() {
    const Element blank = Item();
    layoutElement = blank.Get<LayoutElement>() ? blank.Get<LayoutElement>() : blank.Add<LayoutElement>();
    layoutElement->minWidth = minWidth;
    connect(Item(), &QQuickItem::childrenChanged, this, &DropSlot::OnChildrenChanged);
    // The width of the rows caps the blank's, so the blank is measured again when its parent's
    // width changes.
    connect(blank.Parent(), &QQuickItem::widthChanged, this,
            [this] { ResizeToChild(FirstChild().Get<DraggableWord>()); });
}

void DropSlot::OnDestroy() {
    // Its words go with it, which is no reason to resize.
    Item()->disconnect(this);
}

Element DropSlot::FirstChild() const {
    return Item()->childItems().value(0);
}

bool DropSlot::IsFilledCorrectly() const {
    const auto* chip = FirstChild().Get<DraggableWord>();
    // Case does not count, but spaces do: "Apple" matches "apple", while "apple " does not.
    return chip && chip->word.compare(correctAnswer, Qt::CaseInsensitive) == 0;
}

void DropSlot::Empty() const {
    // Goes through a list taken beforehand, because resetting or destroying chips changes the
    // blank's children.
    const std::vector<Element> children = Element(Item()).Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* chip = child->Get<DraggableWord>();
        chip ? chip->ResetToOriginal() : child->Destroy();
    }
}

void DropSlot::OnDrop(const PointerEvent& event) {
    const auto* dropped = event.pointerDrag.Get<DraggableWord>();
    // Bank words are ignored; OnBeginDrag puts a drag clone in their place.
    if (!dropped || !dropped->isClone) return;
    if (oneItemOnly && FirstChild().Get<DraggableWord>()) FirstChild().Destroy();

    const QList<DraggableWord*> chips = Element(&GetEngine().Canvas()).GetInChildren<DraggableWord>();
    const auto original =
        std::ranges::find_if(chips, [&](const auto* chip) { return !chip->isClone && chip->word == dropped->word; });
    if (const Element placed = original != chips.end() ? (*original)->CreateCloneForDropSlot() : Element()) {
        placed.SetParent(Item());
        // Reparenting already triggers OnChildrenChanged, but that handles only the first child;
        // these calls cover a copy that joins others.
        ConfigurePlacedWordContainer(placed);
        ResizeToChild(placed.Get<DraggableWord>());
    }
    event.pointerDrag.Destroy();
    emit Events().OnWordDropped();
}

void DropSlot::OnChildrenChanged() {
    Log::Info("[DROPSLOT] Children changed, count: {0}", Item()->childItems().size());
    if (const Element child = FirstChild()) {
        Log::Info("[DROPSLOT] Configuring child: {0}", child.Name());
        ConfigurePlacedWordContainer(child);
        ResizeToChild(child.Get<DraggableWord>());
    } else {
        Log::Info("[DROPSLOT] No children, resetting to minimum size");
        ResetSizeToMin();
    }
}

void DropSlot::ConfigurePlacedWordContainer(Element placed) const {
    Log::Info("[DROPSLOT CONTAINER] Configuring container for placed word: {0}", placed.Name());
    placed.Write("anchors.fill", QVariant::fromValue(Item()));
    Log::Info("[DROPSLOT CONTAINER] Configured word container size: {0}", placed.Size() - Item()->size());
    // Layout element and fitter must both let go of the size, which the anchors now set.
    if (auto* wish = placed.Get<LayoutElement>()) {
        wish->ignoreLayout = true;
        Log::Info("[DROPSLOT CONTAINER] Disabled layout element to fit container");
    }
    if (auto* fitter = placed.Get<ContentSizeFitter>()) {
        fitter->SetFits(ContentSizeFitter::FitMode::Unconstrained, ContentSizeFitter::FitMode::Unconstrained);
        Log::Info("[DROPSLOT CONTAINER] Configured ContentSizeFitter to unconstrained");
    }
    GetEngine().Layouts().RebuildNow(placed);
}

void DropSlot::ResizeToChild(const DraggableWord* chip) {
    if (!chip || !layoutElement) return;
    Log::Info("[DROPSLOT RESIZE] Resizing slot for word: {0}", chip->word);
    double wordWidth = chip->Item()->implicitWidth();
    if (chip->label) {
        // Set before measuring, as the preferred width depends on the font size.
        EnsureResponsiveFontSize(chip->label);
        wordWidth = chip->label.PreferredWidth();
        Log::Info("[DROPSLOT RESIZE] Text '{0}' - Font size: {1}, Preferred width: {2}", chip->word,
                  chip->label.FontSize(), wordWidth);
    }
    // A word 120 wide with a padding of 20 asks for 120 + 20 + 150 = 290, unless minWidth is
    // larger; in rows 250 wide it is cut to 250.
    double width = std::max<double>(minWidth, wordWidth + padding + spareWidth);
    // A word that is too long for a whole row wraps inside its blank.
    const auto* rows = Element(Item()).GetInParents<WrapLayoutGroup>();
    if (rows) width = std::min(width, rows->Item()->width());

    Log::Info("[DROPSLOT RESIZE] Setting slot width from {0} to {1}", layoutElement->minWidth, width);
    SetWidth(width);
    // Has to follow SetWidth, which resets minHeight to -1. A text 40 high needs 40 + 2 * 5 = 50.
    layoutElement->minHeight = chip->label.PreferredHeight() + 2 * labelInset;
    GetEngine().Layouts().RebuildNow(Item());
}

void DropSlot::EnsureResponsiveFontSize(const Label& label) const {
    const QSize screen = GetEngine().ScreenSize();
    Log::Info("[FONT RESPONSIVE] Screen: {0}x{1}, DPI: {2}", screen.width(), screen.height(), GetEngine().ScreenDpi());
    const float size = PlacedWordFontSize(screen.width());
    Log::Info("[FONT RESPONSIVE] Calculated font size: {0} (scale factor: {1})", size, FontScale(screen.width()));
    label.SetFontSize(size);
    label.Write("anchors.fill", QVariant::fromValue(label.Parent().Item()));
    label.Write("anchors.margins", labelInset);
    Log::Info("[FONT RESPONSIVE] Applied font size {0} to text '{1}'", size, label.Text());
}

void DropSlot::ResetSizeToMin() {
    if (layoutElement) SetWidth(minWidth);
}

void DropSlot::SetWidth(double width) {
    layoutElement->minWidth = layoutElement->preferredWidth = width;
    // The rows write their height here, and must work it out anew.
    layoutElement->minHeight = layoutElement->preferredHeight = -1;
    Item()->setWidth(width);
    // The rows have to place their items again, since a new width can move words to another row.
    if (auto* rows = Element(Item()).GetInParents<WrapLayoutGroup>()) rows->SetDirty();
}
