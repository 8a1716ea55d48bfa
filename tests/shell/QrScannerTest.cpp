#include "app_support/AppTest.h"
#include "app_support/QrCodes.h"
#include "shell/scanner/QrScannerPanel.h"
#include "shell/scanner/QrText.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr auto prompt = "Align the QR code inside the frame";

class QrScanner : public AppTest {
protected:
    QrScanner() { OpenQml("QrScanner { id: scanner }"); }

    void OpenScanner() {
        BehaviourOf<QrScannerPanel>().Open([this](const QString& text) { scanned << text; });
        Step(3);
    }
    void PickFile(const QString& path) {
        TapWithoutWaiting("galleryButton");
        device.gallery.Choose(path);
    }
    void Pick(const QImage& picture) {
        picture.save(folder.filePath("picked.png"));
        PickFile(folder.filePath("picked.png"));
    }

    QStringList scanned;
};

TEST_F(QrScanner, ReadsCodesUprightTurnedAndInvertedFromCameraAndGallery) {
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
        EXPECT_THAT(std::exchange(scanned, {}), ElementsAre(text));

        device.cameras.view = {};
        OpenScanner();
        Pick(view);
        EXPECT_THAT(std::exchange(scanned, {}), ElementsAre(text));
        EXPECT_FALSE(IsShown("scanner"));
        EXPECT_THAT(device.cameras.running, IsEmpty());
    }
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

TEST_F(QrScanner, KeepsLookingPastBlankCodesAndFailedDecodes) {
    device.cameras.view = OnADesk(QrCode("   "), 8);
    OpenScanner();
    EXPECT_THAT(device.cameras.running, ElementsAre("rear"));
    EXPECT_EQ(TextOf("statusLabel"), prompt);
    Review("scanner");

    device.cameras.view = {};
    Wait(0.5);
    EXPECT_THAT(log.Count("QR decode error: "), testing::AllOf(testing::Ge(4), testing::Le(5)));
    EXPECT_THAT(scanned, IsEmpty());

    device.cameras.view = OnADesk(QrCode("QUIZ42"));
    Wait(0.5);
    EXPECT_THAT(scanned, ElementsAre("QUIZ42"));
    EXPECT_FALSE(GetServices().frames.IsFrameRequested());
}

TEST_F(QrScanner, PreviewFollowsTheOnlyCameraEvenAFrontOne) {
    device.cameras.devices = {{"front", true}};
    device.cameras.view = OnADesk({});
    device.cameras.rotationAngle = 90;
    device.cameras.mirrored = true;
    OpenScanner();
    OpenScanner();
    EXPECT_THAT(device.cameras.running, ElementsAre("front"));
    const auto preview = Find("preview").As<ImageView>();
    EXPECT_EQ(preview.Shown().pixels, device.cameras.view);
    EXPECT_NEAR(preview.Width() / preview.Height(), 16.0 / 9, 0.001);
    EXPECT_EQ(preview.Rotation(), -90);
    EXPECT_TRUE(preview.Read("flipped").toBool());

    Tap("closeButton");
    EXPECT_TRUE(preview.Shown().pixels.isNull());
    EXPECT_THAT(device.cameras.running, IsEmpty());

    OpenScanner();
    OpenQml("");
    EXPECT_THAT(device.cameras.running, IsEmpty()) << "leaving the screen stops the camera";
    EXPECT_THAT(scanned, IsEmpty());
}

TEST_F(QrScanner, StartsTheCameraOnlyWhileOpenAndPermitted) {
    device.cameras.granted = false;
    OpenScanner();
    Tap("closeButton");
    device.cameras.granted = true;
    Step(3);
    EXPECT_THAT(device.cameras.running, IsEmpty());

    device.cameras.granted = false;
    OpenScanner();
    Wait(0.5);
    EXPECT_EQ(device.cameras.permissionRequests, 2);
    EXPECT_EQ(TextOf("statusLabel"), prompt);
    EXPECT_THAT(device.cameras.running, IsEmpty());
    device.cameras.granted = true;
    Step(3);
    EXPECT_THAT(device.cameras.running, ElementsAre("rear"));
}

TEST_F(QrScanner, GalleryWorksWithoutACameraAndStaysOpenUntilAPictureHoldsACode) {
    device.cameras.devices.clear();
    OpenScanner();
    PickFile({});
    PickFile(folder.filePath("missing.png"));
    EXPECT_EQ(log.Count("Could not load image from "), 1);
    EXPECT_EQ(TextOf("statusLabel"), "No camera found");
    Review("scanner-no-camera");

    Pick(OnADesk({}));
    EXPECT_EQ(TextOf("statusLabel"), "No QR code found in image.");
    Pick(QrCode("   "));
    EXPECT_THAT(scanned, ElementsAre("   "));
}

TEST_F(QrScanner, ScanLineSweepsDownAndBack) {
    OpenScanner();
    const double height = Find("scanContainer").Height();
    for (int second = 1; const double expected : {0.0, -0.5, 0.0, 0.5}) {
        Wait(1);
        EXPECT_NEAR(Find("scanLine").LocalPosition().y() / height, expected, 0.04) << "after " << second++ << " s";
    }
}

TEST(QrText, GivesTheClassCodeAndTheJoinCode) {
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
