#include "shell/widgets/FormViewport.h"

#include "engine/ScaledCanvas.h"
#include "engine/elements/ScrollView.h"

void FormViewport::Start() {
    connect(&needs->keyboard, &OnScreenKeyboard::visibleChanged, this, &FormViewport::MeasureKeyboard);
    connect(&needs->keyboard, &OnScreenKeyboard::heightChanged, this, &FormViewport::MeasureKeyboard);
    connect(Item(), &QQuickItem::heightChanged, this, &FormViewport::KeepFocusInSight);
    MeasureKeyboard();
}

void FormViewport::Reveal(QQuickItem* element) {
    StartRoutine([this, element = Element(element)]() -> Task<> {
        // Qt Quick lays out when it draws, which is after the frame that is under way or about to begin.
        co_await NextFrame();
        co_await NextFrame();
        if (element.IsActive()) ScrollIntoView(element);
    });
}

void FormViewport::MeasureKeyboard() {
    keyboardHeight = needs->keyboard.IsVisible() ? needs->keyboard.Height() / GetEngine().Canvas().scale() : 0;
    emit keyboardHeightChanged();
}

void FormViewport::KeepFocusInSight() const {
    QQuickItem* focused = GetEngine().Window().activeFocusItem();
    if (focused && Item()->isAncestorOf(focused)) ScrollIntoView(focused);
}
