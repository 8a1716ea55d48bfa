/*
 * Shows stored picture values in a lone avatar and checks how each screen's rule turns them into a
 * drawing or a downloaded photo. Records are built in memory, so no student is signed in, and a
 * recorder plays the host of the photos. Downloads also leave a file on the device, which the
 * rules use differently when the network is gone.
 */
#include "shell/avatar/ProfilePicture.h"

#include "platform/Pictures.h"
#include "profile/ProfileFixture.h"
#include "server_support/HttpRecorder.h"

namespace {

class StoredPictures : public AppTest {
protected:
    void SetUp() override { OpenQml("StudentAvatar { id: avatar }"); }

    void Show(const Fields& record, const PictureRule& rule) {
        // The last part of the path is the student's id, which also names the file of her
        // downloaded photo, "ada_profile.png".
        const DocumentSnapshot student(AccountStore(GetServices().store),
                                       {.path = DocumentPath::Parse("classes/a/students/ada"), .fields = record});
        BehaviourOf<ProfilePicture>().ShowStored(student, rule);
    }

    QString Shown() {
        Step();
        return PictureIn(Find("avatar"));
    }

    void HostPhoto(const QColor& color) {
        QImage photo(30, 20, QImage::Format_RGB32);
        photo.fill(color);
        host.ReplyWith(200, EncodePng(photo), "image/png");
    }

    HttpRecorder host;
    // Must stay below `host`, because members are initialized in the order of their declaration
    // and this one needs its address.
    const Fields uploaded{{"profilePicUrl", QString(host.Url() + "/ada.png")}};
};

TEST_F(StoredPictures, EachScreenReadsTheValueByItsOwnRule) {
    // The same value can mean different things: "profileX" is an address to the profile screen but
    // just an invalid avatar to the settings. The hub reads "profile +1 " as 1, so spaces and a
    // sign are accepted, and it drops a repeated prefix. The settings also take the bare number 4.
    const struct {
        const PictureRule& rule;
        Value value;
        QString shown;
        QStringList logged;
    } cases[] = {
        {PictureRule::profile, "profile8", "avatar-8.svg", {"✅ Loaded static profile: profile8"}},
        {PictureRule::profile, "profile9", "avatar-default.svg", {"⚠ Invalid static profile index, using default."}},
        {PictureRule::hub, "profile +1 ", "avatar-1.svg", {}},
        {PictureRule::hub, "profile0", "avatar-default.svg", {}},
        {PictureRule::settings, 4, "avatar-4.svg", {"✅ Loaded profile: profile4"}},
        {PictureRule::settings, "profileX", "avatar-default.svg", {}},
        {PictureRule::hub, "profileprofile2", "avatar-2.svg", {}},
        {PictureRule::profile, "profileX", "avatar-default.svg", {"🌐 Downloading profile from URL: profileX"}},
        {PictureRule::settings, true, "avatar-default.svg", {}},
    };
    for (const auto& [rule, value, shown, logged] : cases) {
        // The log is compared as a whole, so lines of the case before must not remain.
        log.Clear();
        Show({{"profilePicUrl", value}}, rule);
        EXPECT_EQ(Shown(), shown) << value;
        EXPECT_EQ(log.Lines(), logged) << value;
    }
    // The profile screen's rule insists on text, where the settings accept a number.
    EXPECT_THROW(Show({{"profilePicUrl", 4}}, PictureRule::profile), WrongType);
}

TEST_F(StoredPictures, TheLastGoodDownloadIsShownOfflineExceptInTheSettings) {
    // Both photos have the same address, so seeing blue in the second round proves that the
    // settings download again instead of using the stored file.
    for (const QColor color : {Qt::red, Qt::blue}) {
        SCOPED_TRACE(testing::PrintToString(color));
        HostPhoto(color);
        Show(uploaded, PictureRule::settings);
        EXPECT_EQ(Shown(), color.name());
    }
    host.ReplyWith(200, "no picture");
    Show(uploaded, PictureRule::profile);
    EXPECT_EQ(Shown(), "avatar-default.svg");
    // A reply that is no picture leaves the last good file, the blue one, in place.
    EXPECT_TRUE(GetServices().folder.Read("ada_profile.png"));

    device.network.SetReachable(false);
    Show(uploaded, PictureRule::hub);
    EXPECT_EQ(Shown(), "#0000ff");
    // Red, blue and the broken reply make three requests, so the hub sent none while offline.
    EXPECT_EQ(host.Requests().size(), 3);
    Show(uploaded, PictureRule::settings);
    EXPECT_EQ(Shown(), "avatar-default.svg");
}

TEST_F(StoredPictures, ALateDownloadDoesNotReplaceANewerPicture) {
    HostPhoto(Qt::red);
    Show(uploaded, PictureRule::profile);
    // Nothing waits between the two calls, so the newer picture is set while the download of the
    // first is still under way.
    Show({{"profilePicUrl", "profile3"}}, PictureRule::profile);
    EXPECT_EQ(Shown(), "avatar-3.svg");
}

}  // namespace
