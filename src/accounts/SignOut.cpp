/*
 * Clears what the device keeps of a student, when the student signs out and when the server ends
 * the sign-in. Both ways go through ForgetStudent, so new data kept for a student must be dropped
 * there too.
 */
#include "accounts/SignOut.h"

#include "data/LevelData.h"
#include "data/LocalBalances.h"
#include "data/SceneData.h"
#include "shell/menu/LastActiveDate.h"
#include "shell/navigation/SceneNames.h"

namespace {

void ForgetStudent(StoredSettings& settings) {
    SceneData::Clear();
    LevelData::Clear();
    LastActiveDateCache::Drop(settings);
    LocalBalances::Drop(settings);
}

}  // namespace

void SignOutStudent(AuthService& auth, StoredSettings& settings) {
    ForgetStudent(settings);
    auth.SignOut();
}

void ConnectSignOutByTheServer(AuthService& auth, StoredSettings& settings, SceneManager& scenes,
                               SignInNotice& notice) {
    // The settings, scenes and notice are captured by reference and must outlive `auth`.
    QObject::connect(&auth, &AuthService::signedOutByServer, &auth, [&settings, &scenes, &notice] {
        ForgetStudent(settings);
        const QStringList shown = scenes.LoadedScenes();
        if (!shown.contains(SceneName::login) && !shown.contains(SceneName::registration)) {
            // Left before the scene loads, so that it is there when the screen opens.
            notice.Leave(sessionExpiredText);
            scenes.Load(SceneName::login);
        }
    });
}
