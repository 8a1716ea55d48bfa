#include "shell/widgets/KeyboardHandler.h"

#include "shell/widgets/Easing.h"

namespace {

constexpr double liftedHeight = 400;
constexpr double speed = 10;

}  // namespace

void KeyboardHandler::Start() {
    if (!panelToMove) return;
    originalPosition = panelToMove.LocalPosition();
    connect(&needs->keyboard, &OnScreenKeyboard::visibleChanged, this, &KeyboardHandler::Wake);
    connect(panelToMove, &QQuickItem::xChanged, this, &KeyboardHandler::Wake);
    connect(panelToMove, &QQuickItem::yChanged, this, &KeyboardHandler::Wake);
    Wake();
}

void KeyboardHandler::Wake() {
    if (!moving.IsRunning()) moving = StartRoutine(MovePanel());
}

Task<> KeyboardHandler::MovePanel() {
    const QPointF target(originalPosition.x(), liftedHeight);
    for (QPointF position; position != target;) {
        const double fraction = co_await NextFrame() * speed;
        if (!needs->keyboard.IsVisible()) co_return panelToMove.SetLocalPosition(originalPosition);
        position = panelToMove.LocalPosition();
        position = {EaseTowards(position.x(), target.x(), fraction), EaseTowards(position.y(), target.y(), fraction)};
        panelToMove.SetLocalPosition(position);
    }
}
