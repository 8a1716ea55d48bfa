#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/elements/Controls.h"
#include "engine/elements/RawImage.h"
#include "platform/devices/Cameras.h"
#include "platform/devices/Gallery.h"
#include "platform/devices/QrSearch.h"
#include "platform/devices/Vibrator.h"

/// Reads one QR code, from the camera or from a picture in the gallery. It shows and hides the element it is on. The
/// pictures are searched off the screen's thread, so that the scan line keeps moving.
class QrScannerPanel : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        Cameras& cameras;
        Gallery& gallery;
        Vibrator& vibrator;
        QrSearch& search;
    };

    ELEMENT(ImageView, preview)
    /// Shapes the preview by its `aspectRatio` property.
    ELEMENT(Element, aspectFitter)
    ELEMENT(Label, statusLabel)
    ELEMENT(Label, headerLabel)
    ELEMENT(Label, orLabel)
    ELEMENT(Label, uploadLabel)
    ELEMENT(Button, closeButton)
    ELEMENT(Element, scanLine)
    ELEMENT(Element, scanContainer)
    /// Seconds for one sweep of the scan line.
    SETTING(float, duration, 2)

    /// The callback gets the first text that is found, exactly as decoded, and then the panel closes. While the panel
    /// is open, this only replaces the callback.
    void Open(std::function<void(const QString&)> onScannedCallback);
    /// Does not call the callback.
    void Close();
    Q_INVOKABLE void PickImageFromGallery();

private:
    void Awake() override;
    void OnDestroy() override { camTexture.reset(); }

    Task<> ScanWithCamera();
    Task<bool> StartCamera();
    Task<> ShowCamera();
    Task<> ScanPickedPicture();
    Task<> SweepScanLine();
    void FitPreview() const;
    /// Nothing when there is no code, and when the picture could not be searched.
    Task<std::optional<QString>> Decode(Future<std::optional<QString>> search);
    void Deliver(const QString& text);

    Wired<Needs> needs{this};
    std::unique_ptr<CameraFeed> camTexture;
    bool isRunning = false;
    std::function<void(const QString&)> onScanned;
    /// The scan line's phase: down from 0 to 1, and up again from 1 to 2.
    float t = 0;
};
