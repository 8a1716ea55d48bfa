/*
 * Fakes for the parts of a device that the app uses, gathered in FakeDevice, which converts to the
 * Device that the app takes. A test steers them through public fields and methods and reads back
 * what the app did, such as the count of buzzes or the cameras now running.
 */
#pragma once

#include "app/Services.h"
#include "support/FakeReachability.h"
#include "support/SteppedClock.h"

/// Every generator differs from the one before, and every run is like the last.
class SeededRandom : public RandomSource {
public:
    // Seeds run 1, 2, 3 and so on, so a result depends on how many generators were asked for
    // before it.
    QRandomGenerator NewGenerator() override { return QRandomGenerator(nextSeed++); }
    quint32 nextSeed = 1;
};

/// Cameras that see whatever the test puts in `view`.
class FakeCameras : public Cameras {
public:
    bool HasPermission(const QString& name) const override { return granted && name == permission; }
    // Asking is counted but grants nothing; a test sets granted itself.
    void RequestPermission(const QString& /*name*/) override { ++permissionRequests; }
    QList<CameraInfo> Devices() override { return devices; }
    std::unique_ptr<CameraFeed> Open(const CameraInfo& camera, QSize /*size*/, int /*framesPerSecond*/) override {
        return std::make_unique<Feed>(*this, camera.id);
    }

    QList<CameraInfo> devices{{"front", true}, {"rear", false}};
    bool granted = true;
    int permissionRequests = 0;
    QImage view;
    int rotationAngle = 0;
    bool mirrored = false;
    QByteArrayList running;

private:
    // Lists its id in running for as long as it lives, so two feeds of one camera appear twice. It
    // keeps a reference to the cameras, which must outlive it.
    struct Feed : CameraFeed {
        Feed(FakeCameras& cameras, QByteArray id) : cameras(cameras), id(std::move(id)) { cameras.running << this->id; }
        ~Feed() override { cameras.running.removeOne(id); }
        // Read afresh at each call, so a new view also reaches feeds that are already open.
        QImage Frame() override { return cameras.view; }
        int RotationAngle() const override { return cameras.rotationAngle; }
        bool IsMirroredVertically() const override { return cameras.mirrored; }

        FakeCameras& cameras;
        QByteArray id;
    };
};

class FakeGallery : public Gallery {
public:
    Future<QString> Pick(const QString& pickerTitle, const QString& /*typeFilter*/) override {
        title = pickerTitle;
        // A fresh promise for each picker, so Choose answers the latest one.
        pick = {};
        return pick.GetFuture();
    }
    /// Closes the open picker on that file; an empty path cancels it.
    void Choose(const QString& path) const { pick.Resolve(path); }

    QString title;

private:
    Promise<QString> pick;
};

struct FakeVibrator : Vibrator {
    void Vibrate() override { ++buzzes; }
    int buzzes = 0;
};

class FakeKeyboard : public OnScreenKeyboard {
public:
    bool IsVisible() const override { return visible; }
    double Height() const override { return 300; }
    void SetVisible(bool value) {
        visible = value;
        // Emitted even when the value stays the same.
        emit visibleChanged();
    }

private:
    bool visible = false;
};

struct FakeDevice {
    operator Device() {
        return {clock, random, network, cameras, gallery, vibrator, keyboard, FrameLoop::Pace::Stepped};
    }

    SteppedClock clock;
    SeededRandom random;
    FakeReachability network;
    FakeCameras cameras;
    FakeGallery gallery;
    FakeVibrator vibrator;
    FakeKeyboard keyboard;
};
