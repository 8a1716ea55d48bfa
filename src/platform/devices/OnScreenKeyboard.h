#pragma once

#include <QGuiApplication>
#include <QInputMethod>

#include "platform/AppService.h"

class OnScreenKeyboard : public QObject, public AppService {
    Q_OBJECT

public:
    OnScreenKeyboard() {
        connect(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged, this, &OnScreenKeyboard::visibleChanged);
    }

    [[nodiscard]] virtual bool IsVisible() const { return QGuiApplication::inputMethod()->isVisible(); }

signals:
    void visibleChanged();
};
