/*
 * Runs the QR scanner panel against a simulated camera and gallery, and checks the two parsers
 * that turn scanned text into class and join codes. A test sets the camera's view or picks a file,
 * steps the frames, and then looks at the texts the panel handed to its callback, the status line
 * and the list of running cameras. Pictures are drawn, photographed with simulated noise, or
 * written byte by byte into a temporary folder.
 */
#include <QBuffer>
#include <QPainter>

#include "app_support/AppTest.h"
#include "app_support/ClassroomShots.h"
#include "app_support/InterlacedPng.h"
#include "app_support/QrCodes.h"
#include "shell/scanner/QrScannerPanel.h"
#include "shell/scanner/QrText.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr auto prompt = "Align the QR code inside the frame";
constexpr auto unopened = "Could not open the image.";

class QrScanner : public AppTest {
protected:
    QrScanner() { OpenQml("QrScanner { id: scanner }"); }

    /// Long enough for the camera to start and its first frame to be searched.
    void OpenScanner() {
        BehaviourOf<QrScannerPanel>().Open([this](const QString& text) { scanned << text; });
        Step(4);
    }
    /// Until the panel has its answer.
    void PickFile(const QString& path) {
        // The tap must not wait for the panel to settle, as the gallery answers only once Choose
        // supplies the path.
        TapWithoutWaiting("galleryButton");
        device.gallery.Choose(path);
        Step();
    }
    void Pick(const QImage& picture, const char* format = "png") {
        const QString path = folder.filePath(QString("picked.") + format);
        picture.save(path, format);
        PickFile(path);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // without the file.
    void Write(const QString& path, const QByteArray& bytes) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    QStringList scanned;
};

TEST_F(QrScanner, ReadsCodesUprightTurnedAndInvertedFromCameraAndGallery) {
    // The outer spaces and the non-ASCII letters must come through unchanged: the panel hands on
    // the raw text, and trimming is left to the parsers.
    const QString text = " https://school.example/Ünï?classcode=aB12 ";
    const QImage plain = QrCode(text);
    const QImage inverted = QrCode(text, {"--foreground=FFFFFF", "--background=000000"});
    const std::pair<const char*, QImage> views[] = {
        {"upright", OnADesk(plain)},
        {"sideways", OnADesk(plain, 90)},
        {"upside down", OnADesk(plain, 180)},
        {"askew", OnADesk(plain, 32)},
        {"inverted", OnADesk(inverted)},
        {"inverted and askew", OnADesk(inverted, 250)},
        {"on a clear background", QrCode(text, {"--background=00000000"})},
    };
    for (const auto& [name, view] : views) {
        SCOPED_TRACE(name);
        device.cameras.view = view;
        OpenScanner();
        // The exchange empties the list, so each check sees the result of its own scan alone.
        EXPECT_THAT(std::exchange(scanned, {}), ElementsAre(text));

        // Frames from a null view fail to decode, which leaves the gallery as the only possible
        // source of the text.
        device.cameras.view = {};
        OpenScanner();
        Pick(view);
        EXPECT_THAT(std::exchange(scanned, {}), ElementsAre(text));
        EXPECT_FALSE(IsShown("scanner"));
        EXPECT_THAT(device.cameras.running, IsEmpty());
    }
    // Each of the seven views is read twice, once by the camera and once from the gallery, but the
    // count must be 7, not 14.
    EXPECT_EQ(device.vibrator.buzzes, std::ssize(views)) << "only the camera buzzes";
}

TEST_F(QrScanner, ReadsFaintCodesAndCodesDrawnAsStrokesFromCameraAndGallery) {
    const QString text = "classcode=TAVIMO1";
    const struct {
        const char* name;
        const char* kind;
        const char* dark;
        const char* light;
        QColor around;  ///< What the camera sees beside the code: a washed-out projection fills the view.
    } codes[] = {
        {"light grey on white", "png", "#d0d0d0", "#ffffff", Qt::white},
        {"grey on grey", "png", "#707070", "#989898", QColor(150, 120, 90)},
        {"half-transparent on white", "png", "#00000040", "#ffffff", QColor(150, 120, 90)},
        {"half-transparent on clear", "png", "#00000040", "", Qt::white},
        {"rows of light grey strokes", "svg", "#c8c8c8", "", Qt::white},
    };
    for (const auto& [name, kind, dark, light, around] : codes) {
        SCOPED_TRACE(name);
        const QByteArray code = SegnoCode(text, kind, dark, light);
        const QString path = folder.filePath(QString("code.") + kind);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(code) == code.size());
        // Closing flushes the bytes to disk before the panel opens the same file.
        file.close();

        device.cameras.view = {};
        OpenScanner();
        PickFile(path);
        EXPECT_THAT(std::exchange(scanned, {}), ElementsAre(text)) << "from the gallery";

        device.cameras.view = OnADesk(QImage::fromData(code).scaled(480, 480), 0, around);
        OpenScanner();
        EXPECT_THAT(std::exchange(scanned, {}), ElementsAre(text)) << "from the camera";
    }
}

TEST_F(QrScanner, ReadsANoisyFrameOfADimRoom) {
    const QString text = "classcode=TAVIMO1";
    // A fixed seed gives the same noise on each run, so a result can be repeated.
    QRandomGenerator random(1);
    const Shot dim{.codeWidth = 284, .degrees = 8, .brightness = 0.09, .blur = 1, .noise = 13};
    device.cameras.view = Photograph(SegnoModules({text}).first(), dim, random);
    OpenScanner();
    EXPECT_THAT(scanned, ElementsAre(text));
}

TEST_F(QrScanner, ReadsASmallCodeInALargePhotoAtASecondLook) {
    const QString text = "classcode=TAVIMO1";
    QRandomGenerator random(2);
    // A code 150 pixels wide takes less than 4% of the photo's width, and it lies off the centre,
    // which would be at 2000, 1500.
    const Shot handout{.size = {4000, 3000},
                       .centre = {2300, 1400},
                       .codeWidth = 150,
                       .degrees = 12,
                       .tilt = 0.1,
                       .blur = 1.5,
                       .noise = 3};
    device.cameras.view = {};
    OpenScanner();
    Pick(Photograph(SegnoModules({text}).first(), handout, random), "jpeg");
    EXPECT_THAT(scanned, ElementsAre(text));
}

TEST_F(QrScanner, SearchesOffTheScreensThreadSoThatTheScanLineKeepsMoving) {
    // This test looks at the screen while the search is still under way, so the steps must not
    // hold until it has finished.
    awaitsAnswers = false;
    device.cameras.view = {};
    OpenScanner();
    QRandomGenerator random(3);
    const QString path = folder.filePath("photo.jpg");
    // No modules are drawn, so the search has to go through the whole photo and end with the
    // message that there is no code.
    Photograph({}, {.size = {4000, 3000}, .centre = {2000, 1500}, .codeWidth = 150}, random).save(path, "jpeg", 90);

    TapWithoutWaiting("galleryButton");
    device.gallery.Choose(path);
    // A photo takes a tenth of a second or more: the screen goes on meanwhile.
    EXPECT_EQ(TextOf("statusLabel"), prompt);
    const double lineWas = Find("scanLine").Item()->y();
    Step();
    EXPECT_NE(Find("scanLine").Item()->y(), lineWas);
    WaitUntil([&] { return TextOf("statusLabel") == "No QR code found in image."; });

    // And so does a camera frame, each of which is searched while the frames go on.
    BehaviourOf<QrScannerPanel>().Close();
    device.cameras.view = OnADesk(QrCode("QUIZ42"));
    BehaviourOf<QrScannerPanel>().Open([this](const QString& text) { scanned << text; });
    int framesWhileSearching = 0;
    // The bound makes a search that never succeeds end in a failed expectation instead of a hang.
    for (int frame = 0; frame < 100000 && scanned.isEmpty(); ++frame) {
        Step();
        // One frame passed while the search was busy is enough to show that the search does not
        // block the frames.
        if (GetServices().qrSearch.IsBusy()) ++framesWhileSearching;
    }
    EXPECT_THAT(scanned, ElementsAre("QUIZ42"));
    EXPECT_GT(framesWhileSearching, 0);
}

TEST_F(QrScanner, OpensLargePhotosAndSaysWhenAPictureCannotBeOpened) {
    device.cameras.view = {};
    OpenScanner();
    const QByteArray gif =
        QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QrCode("QUIZ42").save(&buffer, "png");
    }
    // A GIF is turned down just like half a PNG or an empty file.
    const std::pair<const char*, QByteArray> unopenable[] = {
        {"picked.gif", gif},
        {"truncated.png", png.left(png.size() / 2)},
        {"empty.png", {}},
    };
    for (const auto& [name, bytes] : unopenable) {
        SCOPED_TRACE(name);
        const QString path = folder.filePath(name);
        Write(path, bytes);
        // A readable picture without a code first sets a different message, so the one checked
        // below must come from this file and not from the round before.
        Pick(OnADesk({}));
        ASSERT_EQ(TextOf("statusLabel"), "No QR code found in image.");
        PickFile(path);
        EXPECT_EQ(TextOf("statusLabel"), QString(unopened));
        // Each round has its own path, so the count stays at 1 although the log keeps growing.
        EXPECT_EQ(log.Count("Could not load image from " + path), 1);
    }
    Review("scanner-unopened");

    // 40 million pixels, as from a phone's camera; interlaced, so that Qt holds all of them at once.
    QImage large(8000, 5000, QImage::Format_RGB32);
    large.fill(Qt::white);
    // The temporary painter ends with this statement, so the image is no longer being painted on
    // when it is encoded.
    QPainter(&large).drawImage(QRect(2500, 1000, 3000, 3000), QrCode("QUIZ42"));
    Write(folder.filePath("large.png"), InterlacedPng(large));
    PickFile(folder.filePath("large.png"));
    EXPECT_THAT(scanned, ElementsAre("QUIZ42"));
}

TEST_F(QrScanner, KeepsLookingPastBlankCodesAndFailedDecodes) {
    // The camera passes over a code that holds only spaces: it keeps running and the prompt stays.
    // From the gallery such a code is accepted, as a later test shows.
    device.cameras.view = OnADesk(QrCode("   "), 8);
    OpenScanner();
    EXPECT_THAT(device.cameras.running, ElementsAre("rear"));
    EXPECT_EQ(TextOf("statusLabel"), prompt);
    Review("scanner");

    device.cameras.view = {};
    Wait(0.5);
    // Four or five failures in half a second mean about one decoding attempt each tenth of a
    // second, not one for each frame.
    EXPECT_THAT(log.Count("QR decode error: "), testing::AllOf(testing::Ge(4), testing::Le(5)));
    EXPECT_THAT(scanned, IsEmpty());

    device.cameras.view = OnADesk(QrCode("QUIZ42"));
    Wait(0.5);
    EXPECT_THAT(scanned, ElementsAre("QUIZ42"));
    // The find also ends the work: with the panel closed, nothing may go on asking for frames.
    EXPECT_FALSE(GetServices().frames.IsFrameRequested());
}

TEST_F(QrScanner, PreviewFollowsTheOnlyCameraEvenAFrontOne) {
    device.cameras.devices = {{"front", true}};
    device.cameras.view = OnADesk({});
    device.cameras.rotationAngle = 90;
    device.cameras.mirrored = true;
    OpenScanner();
    // Opening a panel that is already open must not start the camera a second time; the list below
    // holds one entry.
    OpenScanner();
    EXPECT_THAT(device.cameras.running, ElementsAre("front"));
    const auto preview = Find("preview").As<ImageView>();
    EXPECT_EQ(preview.Shown().pixels, device.cameras.view);
    EXPECT_NEAR(preview.Width() / preview.Height(), 16.0 / 9, 0.001);
    // The preview turns against the camera's angle, so 90 gives -90, and a mirrored camera flips
    // it.
    EXPECT_EQ(preview.Rotation(), -90);
    EXPECT_TRUE(preview.Read("flipped").toBool());

    Tap("closeButton");
    EXPECT_TRUE(preview.Shown().pixels.isNull());
    EXPECT_THAT(device.cameras.running, IsEmpty());

    OpenScanner();
    // Replacing the scene destroys the panel without a call to Close, and the camera must stop all
    // the same.
    OpenQml("");
    EXPECT_THAT(device.cameras.running, IsEmpty()) << "leaving the screen stops the camera";
    EXPECT_THAT(scanned, IsEmpty());
}

TEST_F(QrScanner, StartsTheCameraOnlyWhileOpenAndPermitted) {
    device.cameras.granted = false;
    OpenScanner();
    Tap("closeButton");
    // The permission arrives after the panel was closed, which must not start the camera behind
    // it.
    device.cameras.granted = true;
    Step(3);
    EXPECT_THAT(device.cameras.running, IsEmpty());

    device.cameras.granted = false;
    OpenScanner();
    Wait(0.5);
    // One request for each of the two openings; waiting half a second without an answer does not
    // ask again.
    EXPECT_EQ(device.cameras.permissionRequests, 2);
    EXPECT_EQ(TextOf("statusLabel"), prompt);
    EXPECT_THAT(device.cameras.running, IsEmpty());
    // While the panel is open, a late permission starts the camera without another opening.
    device.cameras.granted = true;
    Step(3);
    EXPECT_THAT(device.cameras.running, ElementsAre("rear"));
}

TEST_F(QrScanner, GalleryWorksWithoutACameraAndStaysOpenUntilAPictureHoldsACode) {
    device.cameras.devices.clear();
    OpenScanner();
    // An empty path stands for a picker left without a choice. The status keeps its text, and the
    // log count of 1 below shows that no load was tried for it.
    PickFile({});
    EXPECT_EQ(TextOf("statusLabel"), "No camera found");
    Review("scanner-no-camera");
    PickFile(folder.filePath("missing.png"));
    EXPECT_EQ(log.Count("Could not load image from "), 1);
    EXPECT_EQ(TextOf("statusLabel"), QString(unopened));

    Pick(OnADesk({}));
    EXPECT_EQ(TextOf("statusLabel"), "No QR code found in image.");
    Pick(QrCode("   "));
    // The user chose this picture, so even a blank text counts as its answer.
    EXPECT_THAT(scanned, ElementsAre("   "));
}

TEST_F(QrScanner, ScanLineSweepsDownAndBack) {
    OpenScanner();
    const double height = Find("scanContainer").Height();
    // Positions are shares of the container's height and count upwards. The line starts at the
    // top, 0.5, reaches the bottom, -0.5, after two seconds and is back after four.
    for (int second = 1; const double expected : {0.0, -0.5, 0.0, 0.5}) {
        Wait(1);
        EXPECT_NEAR(Find("scanLine").LocalPosition().y() / height, expected, 0.04) << "after " << second++ << " s";
    }
}

TEST(QrText, GivesTheClassCodeAndTheJoinCode) {
    // The table holds the parsing rules. A class code is the trimmed text, or what follows
    // "classcode=" in any case, with later parameters kept. A bare join code needs 4 to 8
    // characters, so "ab1" and "abcd12345" give none; after "joincode=" or "gamecode=" the length
    // is free, as "B" shows. Join codes come out in capitals.
    const struct {
        const char* scanned;
        const char* classCode;
        const char* joinCode;
    } cases[] = {
        {" \t", "", ""},
        {"ab1", "ab1", ""},
        {" k9p2 ", "k9p2", "K9P2"},
        {"abcd1234", "abcd1234", "ABCD1234"},
        {"abcd12345", "abcd12345", ""},
        {"https://x.example/?ClassCode= ab12&lang=en ", "ab12&lang=en", ""},
        {"classcode=", "", ""},
        {"JOINCODE=xy12", "JOINCODE=xy12", "XY12"},
        {"?gamecode=q7k2&lang=en", "?gamecode=q7k2&lang=en", "Q7K2&LANG=EN"},
        {"gamecode=a&joincode=b", "gamecode=a&joincode=b", "B"},
    };
    for (const auto& [scanned, classCode, joinCode] : cases) {
        EXPECT_EQ(ParseClassCode(scanned), classCode) << scanned;
        EXPECT_EQ(ParseJoinCode(scanned), joinCode) << scanned;
    }
}

}  // namespace
