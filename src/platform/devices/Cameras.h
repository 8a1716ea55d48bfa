#pragma once

#include <QImage>
#include <QList>
#include <memory>

#include "platform/AppService.h"

struct CameraInfo {
    QByteArray id;
    bool isFrontFacing = false;
};

/// A running camera; it stops when this is destroyed.
class CameraFeed {
public:
    virtual ~CameraFeed() = default;

    /// The newest picture as the sensor gives it; null until the first one has come.
    [[nodiscard]] virtual QImage Frame() = 0;
    /// How many degrees the picture must be turned clockwise to stand upright.
    [[nodiscard]] virtual int RotationAngle() const = 0;
    [[nodiscard]] virtual bool IsMirroredVertically() const = 0;
};

class Cameras : public AppService {
public:
    static constexpr auto permission = "android.permission.CAMERA";

    virtual ~Cameras() = default;

    /// A desktop has no runtime permissions: what the user may open is granted.
    [[nodiscard]] virtual bool HasPermission(const QString& /*name*/) const { return true; }
    virtual void RequestPermission(const QString& /*name*/) {}

    [[nodiscard]] virtual QList<CameraInfo> Devices();
    /// Starts the camera in its format that comes closest to the wish.
    [[nodiscard]] virtual std::unique_ptr<CameraFeed> Open(const CameraInfo& camera, QSize size, int framesPerSecond);
};
