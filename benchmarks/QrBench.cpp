// The QR scanner against a classroom: camera frames and gallery photos of codes made by segno, each shot with a fixed
// seed, read through the real panel.

#include "Figures.h"
#include "app_support/AppTest.h"
#include "app_support/ClassroomShots.h"
#include "platform/Format.h"
#include "shell/scanner/QrScannerPanel.h"

namespace {

constexpr int framesOfEachKind = 10;
constexpr int photoCount = 66;
constexpr int repeats = 15;

double Between(QRandomGenerator& random, double least, double most) {
    return least + (most - least) * random.generateDouble();
}

/// What pupils and teachers put in a code: a class code, a join code, or a link that holds one.
QStringList Texts(int count, QRandomGenerator& random) {
    const auto word = [&](int length, const char* letters) {
        QString text;
        for (int i = 0; i < length; ++i) text += QChar(letters[random.bounded(static_cast<int>(std::strlen(letters)))]);
        return text;
    };
    constexpr auto alphanumeric = "abcdefghijkmnpqrstuvwxyz23456789";
    constexpr auto upper = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        switch (i % 4) {
        case 0:
            texts << "classcode=" + word(8, alphanumeric);
            break;
        case 1:
            texts << word(4, upper);
            break;
        case 2:
            texts << "https://school.example/join?classcode=" + word(8, alphanumeric);
            break;
        default:
            texts << "gamecode=" + word(6, upper);
            break;
        }
    }
    return texts;
}

/// Somewhere the code and its quiet zone fit, turned as far as `degrees`.
QPointF Anywhere(QRandomGenerator& random, QSize size, double codeWidth, double degrees) {
    const double reach =
        0.75 * codeWidth *
        (std::abs(std::cos(qDegreesToRadians(degrees))) + std::abs(std::sin(qDegreesToRadians(degrees))));
    const auto along = [&](int side) { return reach < side / 2.0 ? Between(random, reach, side - reach) : side / 2.0; };
    return {along(size.width()), along(size.height())};
}

enum class Trouble { Dim, Noisy, Glare, Blurred, Tilted, PhoneScreen };
constexpr std::array troubles{Trouble::Dim,     Trouble::Noisy,  Trouble::Glare,
                              Trouble::Blurred, Trouble::Tilted, Trouble::PhoneScreen};
constexpr std::array troubleNames{"dim", "noisy", "glare", "blurred", "tilted", "phone_screen"};

/// A phone held over a code in a classroom, 1280 × 720.
Shot CameraShot(Trouble trouble, QRandomGenerator& random) {
    Shot shot;
    shot.codeWidth = Between(random, 180, 380);
    shot.degrees = Between(random, -40, 40);
    shot.centre = Anywhere(random, shot.size, shot.codeWidth, shot.degrees);
    shot.tilt = Between(random, 0, 0.12);
    shot.brightness = Between(random, 0.75, 1);
    shot.blur = Between(random, 0.6, 1);
    shot.noise = Between(random, 2, 3.5);
    switch (trouble) {
    case Trouble::Dim:
        shot.brightness = Between(random, 0.12, 0.25);
        shot.noise = Between(random, 5, 9);
        shot.blur = Between(random, 0.8, 1.3);
        break;
    case Trouble::Noisy:
        shot.brightness = Between(random, 0.35, 0.6);
        shot.noise = Between(random, 10, 16);
        break;
    case Trouble::Glare:
        shot.glare = Between(random, 0.7, 1.2);
        shot.glareRadius = Between(random, 0.2, 0.45);
        shot.glareCentre = {Between(random, -0.3, 0.3), Between(random, -0.3, 0.3)};
        break;
    case Trouble::Blurred:
        shot.blur = Between(random, 1.8, 3.2);
        break;
    case Trouble::Tilted:
        shot.tilt = Between(random, 0.3, 0.45);
        break;
    case Trouble::PhoneScreen:
        shot.onAScreen = true;
        shot.screenPixelsPerModule = random.bounded(10, 21);
        shot.glare = Between(random, 0, 0.35);
        shot.glareRadius = 0.4;
        shot.glareCentre = {Between(random, -0.4, 0.4), Between(random, -0.4, 0.4)};
        shot.noise = Between(random, 3, 5);
        break;
    }
    return shot;
}

/// A photo in the gallery, 4000 × 3000, of a handout or a phone a few steps away: a small code.
Shot GalleryShot(bool onAScreen, QRandomGenerator& random) {
    Shot shot;
    shot.size = {4000, 3000};
    shot.codeWidth = Between(random, 150, 190);
    shot.degrees = Between(random, -30, 30);
    shot.centre = Anywhere(random, shot.size, 6 * shot.codeWidth, 0);
    shot.tilt = Between(random, 0, 0.15);
    shot.brightness = Between(random, 0.7, 1);
    shot.blur = Between(random, 0.8, 1.6);
    shot.noise = Between(random, 2, 4);
    shot.onAScreen = onAScreen;
    shot.screenPixelsPerModule = random.bounded(10, 21);
    return shot;
}

class QrBench : public AppTest {
protected:
    QrBench() { OpenQml("QrScanner { id: scanner }"); }

    /// Long enough for the camera to start and its picture to be searched a few times.
    void OpenScanner() {
        BehaviourOf<QrScannerPanel>().Open([this](const QString& text) { scanned << text; });
        Wait(0.25);
    }
    /// Whether the panel gave `text`; it is closed afterwards.
    bool Read(const QString& text) {
        const bool read = scanned == QStringList{text};
        scanned.clear();
        BehaviourOf<QrScannerPanel>().Close();
        return read;
    }

    QStringList scanned;
};

TEST_F(QrBench, CameraFrames) {
    QRandomGenerator random(18);
    const QStringList texts = Texts(framesOfEachKind * std::ssize(troubles), random);
    const QList<QImage> codes = SegnoModules(texts, "lmmq");
    int read = 0;
    for (std::size_t kind = 0; kind < troubles.size(); ++kind) {
        int readOfKind = 0;
        for (int i = 0; i < framesOfEachKind; ++i) {
            const auto at = static_cast<qsizetype>(kind * framesOfEachKind + i);
            device.cameras.view = Photograph(codes[at], CameraShot(troubles.at(kind), random), random);
            OpenScanner();
            readOfKind += Read(texts[at]) ? 1 : 0;
        }
        Report(Format("qr_frames_read_{0}", troubleNames.at(kind)), readOfKind);
        read += readOfKind;
    }
    Report("qr_frames_read", read);
}

TEST_F(QrBench, GalleryPhotos) {
    QRandomGenerator random(1103);
    const QStringList texts = Texts(photoCount, random);
    const QList<QImage> codes = SegnoModules(texts, "lmmq");
    const QString path = folder.filePath("photo.jpg");
    std::array<int, 2> read{};
    for (int i = 0; i < photoCount; ++i) {
        const bool onAScreen = i % 3 == 2;
        Photograph(codes[i], GalleryShot(onAScreen, random), random).save(path, "jpeg", 90);
        device.cameras.view = {};
        OpenScanner();
        TapWithoutWaiting("galleryButton");
        device.gallery.Choose(path);
        Step();  // for the search's answer
        read.at(onAScreen ? 1 : 0) += Read(texts[i]) ? 1 : 0;
    }
    Report("qr_photos_read_paper", read[0]);
    Report("qr_photos_read_phone_screen", read[1]);
    Report("qr_photos_read", read[0] + read[1]);
}

TEST_F(QrBench, Nothing) {
    QRandomGenerator random(7);
    const QrDecoder decoder;
    const QImage frame = Photograph({}, Shot{}, random);
    std::vector<double> frameTimes;
    for (int i = 0; i < repeats; ++i) {
        frameTimes.push_back(MillisecondsOf([&] { EXPECT_FALSE(decoder.Decode(frame)); }));
    }
    Report("qr_empty_frame_ms", Percentile(frameTimes, 0.5));

    // A photo is loaded and searched as the panel does it, until it says that there is no code.
    const QString path = folder.filePath("photo.jpg");
    Photograph({}, GalleryShot(false, random), random).save(path, "jpeg", 90);
    std::vector<double> photoTimes;
    for (int i = 0; i < 5; ++i) {
        device.cameras.view = {};
        OpenScanner();
        photoTimes.push_back(MillisecondsOf([&] {
            TapWithoutWaiting("galleryButton");
            device.gallery.Choose(path);
            WaitUntil([&] { return TextOf("statusLabel") == "No QR code found in image."; });
        }));
        BehaviourOf<QrScannerPanel>().Close();
    }
    Report("qr_empty_photo_ms", Percentile(photoTimes, 0.5));
}

// The frames that the screen keeps while the camera's frames, and then a photo, are searched: on the real clock, as
// the panel runs without a test that waits for its answers.
TEST_F(QrBench, FramesWhileScanning) {
    QRandomGenerator random(7);
    const QString path = folder.filePath("photo.jpg");
    Photograph({}, GalleryShot(false, random), random).save(path, "jpeg", 90);
    device.cameras.view = Photograph({}, Shot{}, random);
    OpenScanner();
    awaitsAnswers = false;

    std::vector<double> cameraFrames;
    for (int frame = 0; frame < 600; ++frame) cameraFrames.push_back(MillisecondsOf([&] { Step(); }));
    Report("qr_camera_frame_p99_ms", Percentile(cameraFrames, 0.99));

    std::vector<double> photoFrames;
    TapWithoutWaiting("galleryButton");
    photoFrames.push_back(MillisecondsOf([&] { device.gallery.Choose(path); }));
    while (TextOf("statusLabel") != "No QR code found in image.") {
        photoFrames.push_back(MillisecondsOf([&] { Step(); }));
    }
    Report("qr_photo_frame_max_ms", std::ranges::max(photoFrames));
}

}  // namespace
