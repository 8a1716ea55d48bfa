import QtQuick
import Tavimo.Shell
import Tavimo.Theme

// The signed-in student's picture. The screen's controller fills it through `picture`.
Avatar {
    id: avatar

    readonly property alias picture: picture
    readonly property var builtIn: Array.from({length: 8}, (_, index) => Theme.picture("avatar-" + (index + 1)))

    ProfilePicture {
        id: picture

        profileImage: avatar
        defaultProfileImage: Theme.picture("avatar-default")
        staticProfiles: avatar.builtIn
    }
}
