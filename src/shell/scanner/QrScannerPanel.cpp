#include "shell/scanner/QrScannerPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Pictures.h"

namespace {

constexpr QSize cameraSize(1280, 720);
constexpr int cameraFramesPerSecond = 30;
/// A camera that is still starting may deliver a placeholder of this width.
constexpr int placeholderWidth = 16;
constexpr double secondsBetweenDecodes = 0.1;
constexpr int longestPictureSide = 1024;
/// A second look at a picture that shows no code when shrunk to the first size: a small code in a large photo then
/// keeps modules of two pixels or more. At full size, a photo of a screen is lost to the screen's pixel grid.
constexpr int closerPictureSide = 2048;

/// What a photo from the gallery showed.
struct PhotoSearch {
    bool opened = false;
    std::optional<QString> text;
    /// Why the decoder could not search it, if it could not.
    QString failure;
};

/// On the search thread, which must not write to the log.
std::optional<QString> Decoded(const QrDecoder& decoder, const QImage& picture, QString& failure) {
    try {
        return decoder.Decode(picture);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
        return std::nullopt;
    }
}

}  // namespace

void QrScannerPanel::Awake() {
    closeButton.OnClick([this] { Close(); });
}

void QrScannerPanel::Open(std::function<void(const QString&)> onScannedCallback) {
    onScanned = std::move(onScannedCallback);
    const Panel panel = Item();
    if (panel.IsActive()) return;
    panel.Show();
    headerLabel.SetText("Scan QR Code");
    orLabel.SetText("Or");
    uploadLabel.SetText("Upload from Photos");
    StartRoutine(ScanWithCamera());
    if (scanLine && scanContainer) StartRoutine(SweepScanLine());
}

void QrScannerPanel::Close() {
    StopAllRoutines();
    isRunning = false;
    camTexture.reset();
    preview.SetPicture({});
    Panel(Item()).Hide();
}

void QrScannerPanel::PickImageFromGallery() {
    StartRoutine(ScanPickedPicture());
}

Task<> QrScannerPanel::ScanWithCamera() {
    co_await NextFrame();
    statusLabel.SetText("Align the QR code inside the frame");
    if (!co_await StartCamera()) co_return statusLabel.SetText("No camera found");

    isRunning = true;
    while (isRunning) {
        FitPreview();
        const QString text = (co_await Decode(needs->search.Look(camTexture->Frame()))).value_or(QString());
        if (!text.trimmed().isEmpty()) {
            needs->vibrator.Vibrate();
            co_return Deliver(text);
        }
        co_await Seconds(secondsBetweenDecodes);
    }
}

Task<bool> QrScannerPanel::StartCamera() {
    Cameras& cameras = needs->cameras;
    if (!cameras.HasPermission(Cameras::permission)) {
        cameras.RequestPermission(Cameras::permission);
        while (!cameras.HasPermission(Cameras::permission)) co_await NextFrame();
        co_await NextFrame();
    }

    const QList<CameraInfo> devices = cameras.Devices();
    if (devices.isEmpty()) co_return false;
    const auto rear = std::ranges::find(devices, false, &CameraInfo::isFrontFacing);
    camTexture = cameras.Open(rear != devices.end() ? *rear : devices.first(), cameraSize, cameraFramesPerSecond);
    StartRoutine(ShowCamera());
    while (camTexture->Frame().width() <= placeholderWidth) co_await NextFrame();
    co_return true;
}

Task<> QrScannerPanel::ShowCamera() {
    for (;; co_await NextFrame()) {
        const QImage picture = camTexture->Frame();
        if (picture.cacheKey() != preview.Shown().pixels.cacheKey()) preview.SetPicture(picture);
    }
}

void QrScannerPanel::FitPreview() const {
    const QSizeF size = camTexture->Frame().size();
    if (size.height() > 0) aspectFitter.Write("aspectRatio", size.width() / size.height());
    preview.SetRotation(-camTexture->RotationAngle());
    preview.SetFlipped(camTexture->IsMirroredVertically());
}

Task<> QrScannerPanel::ScanPickedPicture() {
    const QString path = co_await needs->gallery.Pick("Select a QR code", "image/*");
    if (path.isEmpty()) co_return;
    // Loaded on the search thread too, since decoding a large photo takes about as long as searching it.
    const PhotoSearch photo = co_await needs->search.Run<PhotoSearch>([path](const QrDecoder& decoder) {
        const QImage picture = LoadPicture(path, longestPictureSide);
        if (picture.isNull()) return PhotoSearch{.opened = false};
        PhotoSearch search{.opened = true, .text = Decoded(decoder, picture, search.failure)};
        if (!search.text && std::max(picture.width(), picture.height()) >= longestPictureSide) {
            const QImage closer = LoadPicture(path, closerPictureSide);
            if (!closer.isNull()) search.text = Decoded(decoder, closer, search.failure);
        }
        return search;
    });
    if (!photo.failure.isEmpty()) Log::Warning("QR decode error: {0}", photo.failure);
    if (!photo.opened) {
        Log::Info("Could not load image from {0}", path);
        co_return statusLabel.SetText("Could not open the image.");
    }
    const std::optional<QString>& text = photo.text;
    if (!text) co_return statusLabel.SetText("No QR code found in image.");
    Log::Info("QR code from gallery: {0}", *text);
    Deliver(*text);
}

Task<> QrScannerPanel::SweepScanLine() {
    for (;;) {
        const float travelled = 1 - std::abs(1 - t);
        scanLine.SetLocalPosition({0, scanContainer.Height() * (0.5 - travelled)});
        const float seconds = co_await NextFrame();
        t = std::fmod(t + seconds / duration, 2.0F);
    }
}

Task<std::optional<QString>> QrScannerPanel::Decode(Future<std::optional<QString>> search) {
    try {
        co_return co_await search;
    } catch (const std::exception& failure) {
        Log::Warning("QR decode error: {0}", failure.what());
        co_return std::nullopt;
    }
}

void QrScannerPanel::Deliver(const QString& text) {
    if (const auto callback = std::exchange(onScanned, {})) callback(text);
    Close();
}
