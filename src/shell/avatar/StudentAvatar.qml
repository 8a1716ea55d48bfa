import QtQuick
import Tavimo.Shell
import Tavimo.Theme

// The signed-in student's picture. The screen's controller fills it through `picture`.
Avatar {
    id: avatar

    readonly property alias picture: picture
    readonly property var builtIn: [1, 2, 3, 4, 5, 6, 7, 8].map(number => Theme.picture("avatar-" + number))

    ProfilePicture {
        id: picture

        profileImage: avatar
        defaultProfileImage: Theme.picture("avatar-default")
        staticProfiles: avatar.builtIn
    }
}
