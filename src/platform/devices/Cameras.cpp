/*
 * Lists the machine's cameras and opens one as a feed of still pictures. Devices gives out ids,
 * and Open looks the id up again and builds a DeviceFeed, which runs the camera into a video sink
 * for as long as it lives. Callers ask Frame for the newest picture whenever they need one.
 */
#include "platform/devices/Cameras.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>

#include "platform/Log.h"
#include "platform/devices/QuietProbe.h"

namespace {

// The pair compares size first, so the frame rate only breaks ties. For a wish of 640x480 at 30, a
// format of 640x480 at 15 has distance 0 and beats 800x600 at 30 with 160 + 120 = 280.
QCameraFormat ClosestFormat(const QCameraDevice& device, QSize size, int framesPerSecond) {
    const QList<QCameraFormat> formats = device.videoFormats();
    if (formats.isEmpty()) return {};
    return std::ranges::min(formats, {}, [&](const QCameraFormat& format) {
        const QSize difference = format.resolution() - size;
        return std::pair(std::abs(difference.width()) + std::abs(difference.height()),
                         std::abs(format.maxFrameRate() - static_cast<float>(framesPerSecond)));
    });
}

class DeviceFeed : public CameraFeed {
public:
    DeviceFeed(const QCameraDevice& device, QSize size, int framesPerSecond) : camera(device) {
        QObject::connect(&camera, &QCamera::errorOccurred,
                         [](QCamera::Error, const QString& text) { Log::Warning("Camera error: {0}", text); });
        camera.setCameraFormat(ClosestFormat(device, size, framesPerSecond));
        session.setCamera(&camera);
        session.setVideoSink(&sink);
        camera.start();
    }
    ~DeviceFeed() override { camera.stop(); }

    QImage Frame() override {
        const QVideoFrame newest = sink.videoFrame();
        // Converting a frame is costly, so it happens once for each new frame; asking again before
        // the next one returns the same picture.
        if (newest != converted) picture = (converted = newest).toImage();
        return picture;
    }
    // `QVideoFrame::toImage` has already turned and flipped the picture.
    int RotationAngle() const override { return 0; }
    bool IsMirroredVertically() const override { return false; }

private:
    // Members are destroyed in reverse order, so the session goes before the camera and the sink
    // that it points to.
    QVideoSink sink;
    QCamera camera;
    QMediaCaptureSession session;
    QVideoFrame converted;
    QImage picture;
};

}  // namespace

QList<CameraInfo> Cameras::Devices() {
    QList<CameraInfo> cameras;
    for (const QCameraDevice& device : QuietProbe(&QMediaDevices::videoInputs)) {
        cameras.append({device.id(), device.position() == QCameraDevice::FrontFace});
    }
    return cameras;
}

std::unique_ptr<CameraFeed> Cameras::Open(const CameraInfo& camera, QSize size, int framesPerSecond) {
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    const auto device = std::ranges::find(devices, camera.id, &QCameraDevice::id);
    // An id that is no longer found becomes an empty device, which QCamera takes as the system's
    // default camera.
    return std::make_unique<DeviceFeed>(device != devices.end() ? *device : QCameraDevice(), size, framesPerSecond);
}
