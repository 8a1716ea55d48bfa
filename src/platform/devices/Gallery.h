#pragma once

#include <QObject>
#include <QQmlEngine>
#include <memory>

#include "platform/AppService.h"
#include "platform/Future.h"

/// The device's photo picker.
class Gallery : public AppService {
public:
    virtual ~Gallery() = default;

    /// The path of one picked file whose type matches `typeFilter` ("image/*"); empty when the user cancelled.
    [[nodiscard]] virtual Future<QString> Pick(const QString& title, const QString& typeFilter) = 0;
};

/// Picks through the platform's file dialog, or Qt Quick's own where the platform has none.
class GalleryDialog : public QObject, public Gallery {
    Q_OBJECT

public:
    [[nodiscard]] Future<QString> Pick(const QString& title, const QString& typeFilter) override;

private slots:
    void OnAccepted();
    void OnRejected();

private:
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QObject> dialog;
    Promise<QString> pick;
};
