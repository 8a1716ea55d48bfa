#include "shell/widgets/ReadMoreExpand.h"

#include "shell/widgets/Easing.h"

namespace {

constexpr double textMargin = 20;
constexpr double heightWithoutText = 400;

}  // namespace

void ReadMoreExpand::Start() {
    readMoreButton.OnClick([this] { Toggle(); });
    // The text wraps anew when the device is turned.
    if (textElement) connect(textElement, &QQuickItem::implicitHeightChanged, this, &ReadMoreExpand::Retarget);
    Retarget();
}

void ReadMoreExpand::Toggle() {
    expanded = !expanded;
    readMoreButton.SetText(expanded ? "Read Less" : "Read More");
    Retarget();
}

void ReadMoreExpand::Retarget() {
    expandedHeight = textElement ? textElement.PreferredHeight() + textMargin : heightWithoutText;
    targetHeight = expanded ? expandedHeight : collapsedHeight;
    if (!animation.IsRunning()) animation = StartRoutine(Animate());
}

Task<> ReadMoreExpand::Animate() {
    const auto targetAngle = [this] { return expanded ? 180.0 : 0.0; };
    while ((textMask && textMask.Height() != targetHeight) || (arrowIcon && arrowIcon.Rotation() != targetAngle())) {
        const double fraction = co_await NextFrame() * speed;
        textMask.SetHeight(EaseTowards(textMask.Height(), targetHeight, fraction));
        arrowIcon.SetRotation(EaseTowards(arrowIcon.Rotation(), targetAngle(), fraction));
        GetEngine().Layouts().RebuildNow(textMask.Parent());
    }
}
