#pragma once

#include "engine/SceneManager.h"
#include "platform/StoredSettings.h"
#include "store/AuthService.h"

// Whether the student signs out or the server ends the sign-in (the teacher disabled the account, or the password was
// changed on another device), the device is left the same way.

/// What the sign-in screen is to say when it opens, because the student did not choose to come there. Said once.
class SignInNotice {
public:
    void Leave(QString why) { text = std::move(why); }
    [[nodiscard]] QString Take() { return std::exchange(text, {}); }

private:
    QString text;
};

inline constexpr auto sessionExpiredText = "Session expired. Please log in again.";

/// Signs out, and forgets what the next student on the device must not inherit.
void SignOutStudent(AuthService& auth, StoredSettings& settings);

/// Connects to `auth` so that from now on a sign-in that the server ends is a sign-out: the device forgets the student
/// and shows the sign-in screen, which says why, unless a screen for the signed out is showing already.
void ConnectSignOutByTheServer(AuthService& auth, StoredSettings& settings, SceneManager& scenes, SignInNotice& notice);
