/*
 * Follows a profile photo from the gallery through the upload to the student's record and the
 * profile screen. Picking a photo uploads it and shows a preview, but the record changes only when
 * she saves. Some tests use the app's usual server, and others point the upload at a recorder,
 * which can refuse, answer oddly or hold its reply.
 */
#include "accounts/settings/PictureUpload.h"
#include "platform/Pictures.h"
#include "profile/ProfileFixture.h"
#include "server_support/HttpRecorder.h"

namespace {

class Photo : public SettingsFixture {
protected:
    // The body runs after the members are initialized, so `photoPath` is set although it is
    // declared further down.
    Photo() {
        QImage photo(1024, 600, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        photo.save(photoPath);
    }

    /// The app regains its focus when the gallery closes.
    void PickPhoto(const QString& path) {
        Tap("profileImageButton");
        device.gallery.Choose(path);
        // The app picks up the choice on regaining focus, so the choice has to be made first.
        RegainFocus();
    }

    void UseOutsideHost() {
        // The option is set before the new start, so that the app comes up with the recorder as
        // its upload host.
        options.imageUploadBaseUrl = host.Url();
        Launch();
    }

    const QString photoPath = folder.filePath("holiday.png");
    HttpRecorder host;
};

TEST_F(Photo, APickedPhotoIsUploadedSavedAndShownOnTheProfile) {
    OpenSettings();
    PickPhoto(photoPath);
    EXPECT_EQ(device.gallery.title, "Select a profile picture");
    EXPECT_EQ(Status(), "✅ Profile picture uploaded successfully!");
    // The preview is scaled down to 512 pixels on the longer side with its proportions kept: 1024
    // x 600 becomes 512 x 300.
    EXPECT_EQ(Find("profileImage").As<ImageView>().Shown().pixels.size(), QSize(512, 300));
    // Until she saves, the record still names the old avatar.
    EXPECT_EQ(StoredStudent()["profilePicUrl"], "profile2");

    Tap("saveButton");
    Tap("backButton");
    WaitForLoad();
    EXPECT_EQ(ShownPicture(), "#0000ff");
    // The copy on the device keeps the full size, unlike the preview.
    EXPECT_EQ(DecodePicture(*GetServices().folder.Read(uid + "_profile.png")).size(), QSize(1024, 600));
}

TEST_F(Photo, TheHostGetsTheWholeFileAndItsAddressBeatsAnAvatar) {
    UseOutsideHost();
    OpenSettings();
    host.ReplyWith(200, R"({"secure_url": "https://pictures.example.org/ada.png"})");
    PickPhoto(photoPath);
    // The avatar is chosen after the upload and still loses to the uploaded address on saving.
    Tap("avatarButton");
    Tap("avatarOption3");
    Tap("saveButton");
    EXPECT_EQ(StoredStudent()["profilePicUrl"], "https://pictures.example.org/ada.png");

    const HttpRecorder::Request request = host.AwaitRequest();
    EXPECT_EQ(request.method + " " + request.target, "POST /v1_1/tavimo/image/upload");
    EXPECT_EQ(request.headers["accept"], "application/json");
    QFile file(photoPath);
    file.open(QIODevice::ReadOnly);
    qsizetype at = 0;
    for (const QByteArray& piece :
         QByteArrayList{"name=\"upload_preset\"", "students", "name=\"folder\"", "students-profile",
                        "name=\"file\"; filename=\"holiday.png\"", "image/png", file.readAll()}) {
        // Each search starts where the last piece was found, so the pieces must also come in this
        // order. The last one is the file's whole content.
        at = request.body.indexOf(piece, at);
        ASSERT_GE(at, 0) << piece.left(40).toStdString();
    }
}

TEST_F(Photo, EveryFailureIsToldAndLeavesNothingToSave) {
    UseOutsideHost();
    OpenSettings();
    const QString noUrl = "❌ Image upload failed: Upload succeeded but no URL returned.";
    // An empty path stands for a gallery closed without a choice, and "class.json" for a file that
    // is no picture. An empty address has its own message, while a missing one and a reply that is
    // not JSON share another.
    const struct {
        QString path;
        int status;
        QByteArray reply;
        QString told;
    } cases[] = {
        {"", 200, "", "No image selected."},
        {folder.filePath("class.json"), 200, "", "⚠️ Failed to load image."},
        {photoPath, 400, "Unknown preset", "❌ Image upload failed: Upload failed: Unknown preset"},
        {photoPath, 200, R"({"secure_url": ""})", "❌ Upload failed: Empty URL returned."},
        {photoPath, 200, "{}", noUrl},
        {photoPath, 200, "<html>", noUrl},
    };
    for (const auto& [path, status, reply, told] : cases) {
        SCOPED_TRACE(Format("{0} {1} {2}", path, status, QString(reply)));
        host.ReplyWith(status, reply);
        PickPhoto(path);
        EXPECT_EQ(Status(), told);
        EXPECT_FALSE(IsEnabled("saveButton"));
        // The stored "profile2" is shown again, so no preview of the failed photo stays behind.
        EXPECT_EQ(ShownPicture(), "avatar-2.svg");
    }
}

TEST_F(Photo, CancelAlsoCoversAnUploadThatIsUnderWay) {
    UseOutsideHost();
    OpenSettings();
    host.ReplyWith(200, R"({"secure_url": "https://pictures.example.org/ada.png"})");
    host.Hold();
    // The host holds its reply, so the test's helpers must not wait for it, or picking the photo
    // would not return.
    awaitsAnswers = false;
    PickPhoto(photoPath);
    // The request must have reached the host before the cancel, or the test would not cover a
    // running upload.
    host.AwaitRequest();
    EXPECT_EQ(Status(), "⏳ Uploading profile picture...");
    EXPECT_EQ(ShownPicture(), "#0000ff");

    Tap("cancelButton");
    host.Release();
    awaitsAnswers = true;
    // Now the late reply is processed, and it must neither bring the photo back nor enable saving.
    Settle();
    EXPECT_EQ(ShownPicture(), "avatar-2.svg");
    EXPECT_FALSE(IsEnabled("saveButton"));
}

TEST_F(Photo, AFileThatIsGoneCallsTheErrorAction) {
    QString error;
    TaskScope scope;
    Await(scope.Spawn(UploadToCloudinary(GetServices().http, {host.Url(), "tavimo", "students"},
                                         folder.filePath("gone.png"), {}, [&](const QString& text) { error = text; })));
    EXPECT_TRUE(error.startsWith("Upload failed: ")) << error;
    // The missing file is noticed before anything is sent.
    EXPECT_TRUE(host.Requests().isEmpty());
}

}  // namespace
