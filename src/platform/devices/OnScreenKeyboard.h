/*
 * Reports whether the on-screen keyboard is showing and how tall it is, as Qt's input method tells
 * it. Nothing is stored: the getters ask each time, and the input method's own change signals are
 * passed on.
 */
#pragma once

#include <QGuiApplication>
#include <QInputMethod>
#include <QRectF>

#include "platform/AppService.h"

class OnScreenKeyboard : public QObject, public AppService {
    Q_OBJECT

public:
    // The QGuiApplication must exist by now.
    OnScreenKeyboard() {
        const QInputMethod* input = QGuiApplication::inputMethod();
        connect(input, &QInputMethod::visibleChanged, this, &OnScreenKeyboard::visibleChanged);
        connect(input, &QInputMethod::keyboardRectangleChanged, this, &OnScreenKeyboard::heightChanged);
    }

    [[nodiscard]] virtual bool IsVisible() const { return QGuiApplication::inputMethod()->isVisible(); }
    /// In the window's pixels; 0 where the system does not tell.
    [[nodiscard]] virtual double Height() const { return QGuiApplication::inputMethod()->keyboardRectangle().height(); }

signals:
    void visibleChanged();
    void heightChanged();
};
