#pragma once

#include "app_support/ClassTest.h"
#include "engine/elements/RawImage.h"

/// What an avatar shows: its drawing's file name, or the colour of its photo.
inline QString PictureIn(Element avatar) {
    const Picture picture = avatar.As<ImageView>().Shown();
    return picture.pixels.isNull() ? picture.drawing.fileName() : picture.pixels.pixelColor(0, 0).name();
}

/// Ada, signed in, on her profile screens.
class ProfileFixture : public ClassTest {
protected:
    void SetUp() override { SignIn(); }

    void WaitForLoad() {
        WaitUntil([this] { return !IsShown("loadingPanel"); }, "the load");
        Settle();
    }
    void OpenLoaded(const QString& scene) {
        Open(scene);
        WaitForLoad();
    }
    [[nodiscard]] QString ShownPicture() const { return PictureIn(Find("profileImage")); }

    /// Puts her into a class that comes after the sample class, and returns the path of that record.
    QString JoinSecondClass() {
        const QString record = "classes/robotics/students/" + uid;
        server.Import({{"classes/robotics", {{"classCode", "ROBOT"}}}, {record, StoredStudent()}});
        return record;
    }
};

class SettingsFixture : public ProfileFixture {
protected:
    void SetUp() override {
        SignIn();
        server.Merge(StudentPath(), {{"profilePicUrl", "profile2"}});
    }

    void OpenSettings() { OpenLoaded(SceneName::profileSettings); }
    /// She comes back from another app, or from the gallery.
    void RegainFocus() {
        emit GetEngine().focusChanged(true);
        WaitForLoad();
    }
    [[nodiscard]] QString Status() const { return TextOf("feedbackText"); }

    [[nodiscard]] bool CanSignIn(const QString& email, const QString& password) {
        return RawClient(server.Url()).Outcome(Requests::SignIn(email, password)) == "ok";
    }
};
