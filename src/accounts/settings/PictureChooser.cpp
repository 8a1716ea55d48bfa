/*
 * Holds the picture choice that has not been saved yet and shows it as a preview. A built-in
 * avatar counts at once; a gallery photo is previewed first and counts when its upload has
 * returned an address. Pending gives the value to save, and pendingChanged tells listeners of a
 * new choice. The owner ends the wait with MarkSaved or Discard.
 */
#include "accounts/settings/PictureChooser.h"

#include "platform/Log.h"
#include "platform/Pictures.h"

namespace {

constexpr int previewSide = 512;

}  // namespace

void PictureChooser::Start() {
    profileImageButton.OnClick([this] { StartRoutine(OnProfileImageClicked()); });
    CloseProfilePanel();
}

void PictureChooser::OnProfileSelected(int index) {
    if (index < 0 || index >= profileOptions.size()) return;
    // Positions count from 0 and avatars from 1: index 2 selects avatar 3, and -1 is left to mean
    // none.
    selectedProfile = index + 1;
    pendingPicture = profileOptions[index];
    picture->Preview(pendingPicture);
    Log::Info("✅ Selected static profile {0}", selectedProfile);
    emit pendingChanged();
    CloseProfilePanel();
}

QString PictureChooser::Pending() const {
    if (!newProfileImageUrl.isEmpty()) return newProfileImageUrl;
    return selectedProfile == -1 ? QString() : AvatarValue(selectedProfile);
}

void PictureChooser::MarkSaved() {
    picture->KeepPreview();
    ClearPending();
}

void PictureChooser::Discard() {
    // This comes first, as an upload still running could otherwise set a new address after
    // ClearPending.
    StopAllRoutines();
    picture->DropPreview();
    ClearPending();
}

Task<> PictureChooser::OnProfileImageClicked() {
    const QString path = co_await needs->gallery.Pick("Select a profile picture", "image/*");
    Log::Info("📂 Selected image path: {0}", path);
    if (path.isEmpty()) co_return feedbackText.SetText("No image selected.");

    // The reduced copy serves the preview; the upload reads the file at path itself.
    const QImage photo = LoadPicture(path, previewSide);
    if (photo.isNull()) {
        Log::Error("❌ Couldn't load texture from {0}", path);
        co_return feedbackText.SetText("⚠️ Failed to load image.");
    }
    // pendingPicture is left alone until the upload succeeds, so that DropFailedPhoto can return
    // to the earlier choice.
    picture->Preview(photo);
    feedbackText.SetText("⏳ Uploading profile picture...");
    CloseProfilePanel();
    co_await UploadToCloudinary(
        needs->http, needs->host, path, [this, photo](const QString& address) { OnUploaded(address, photo); },
        [this](const QString& error) { OnUploadFailed(error); });
}

void PictureChooser::OnUploaded(const QString& address, const QImage& photo) {
    // A reply can carry the address field and still have nothing in it, and that arrives here as a
    // success.
    if (address.isEmpty()) {
        Log::Error("❌ UploadToCloudinary returned null/empty URL");
        DropFailedPhoto();
        return feedbackText.SetText("❌ Upload failed: Empty URL returned.");
    }
    newProfileImageUrl = address;
    // Something else may have been picked meanwhile, but this is what Save will write.
    pendingPicture = photo;
    picture->Preview(pendingPicture);
    emit pendingChanged();
    feedbackText.SetText("✅ Profile picture uploaded successfully!");
    CloseProfilePanel();
}

void PictureChooser::OnUploadFailed(const QString& error) {
    Log::Error("❌ Upload error: {0}", error);
    feedbackText.SetText("❌ Image upload failed: " + error);
    DropFailedPhoto();
}

void PictureChooser::DropFailedPhoto() const {
    // If avatar 3 was chosen before the failed photo, its picture comes back; with nothing
    // pending, the preview is dropped.
    Pending().isEmpty() ? picture->DropPreview() : picture->Preview(pendingPicture);
}

// Emits no pendingChanged, so a caller that shows whether there are changes must check again
// itself, as ProfileEditor does through AdoptEmail.
void PictureChooser::ClearPending() {
    newProfileImageUrl.clear();
    selectedProfile = -1;
}
