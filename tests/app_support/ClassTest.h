#pragma once

#include <functional>

#include "app_support/AppTest.h"
#include "server_support/TestServer.h"
#include "support/FaultProxy.h"

/// The app with a real server that holds the sample class (see sample/README.md), reached through `proxy`.
class ClassTest : public AppTest {
protected:
    static inline const QString classPath = "classes/cpp-beginners";
    static inline const QString coursePath = "admins/sample-teacher/chapter-content";
    static inline const QString studentEmail = "ada@example.org";
    static inline const QString studentPassword = "analytical-engine";

    explicit ClassTest(TestServerOptions serverOptions = {});

    /// Makes an account with an activated record in the sample class, and returns its uid.
    QString AddStudent(const QString& name, const QString& email, const QString& studentNumber);
    /// Adds Ada Lovelace, unless she is there, and signs her in without the sign-in screen. Launches the app.
    void SignIn();
    /// Adds another student, who then takes her place as `uid` and is signed in the same way, as on a shared tablet.
    void SignInAnother(const QString& name);
    /// Signs out as the settings screen does it, and opens the sign-in screen.
    void SignOut();
    /// Goes on as the student on one of her devices, each with a data folder, and so a cache and a queue, of its own:
    /// "phone" is the one that the test began on. Offline, the device keeps the sign-in that it had.
    void UseDevice(const QString& name);
    /// Whether no save runs, the store is idle, and no queue or sign-in of a student who has signed out is left.
    [[nodiscard]] bool IsAllDelivered() const;
    /// When the next student signs in, in `SignOutDuringASave`: at once, or else not at all.
    enum class NextStudent { AfterOddReplies, Always };
    /// On a line slow enough that a sign-out comes between two of its replies, `begin` starts a save, which is signed
    /// out of after `replies` of them, or once `isSaved`. Then the student of `nextEmail` may sign in at once. Then
    /// waits until the signed-out student's writes are delivered. True when the save had ended first.
    bool SignOutDuringASave(int replies, const std::function<void()>& begin, const std::function<bool()>& isSaved,
                            const QString& nextEmail, NextStudent next = NextStudent::AfterOddReplies);

    /// The path of her record, or of something below it.
    [[nodiscard]] QString StudentPath(const QString& below = {}) const;
    /// What the server holds there; throws when it holds nothing.
    [[nodiscard]] Fields Stored(const QString& path);
    [[nodiscard]] Fields StoredStudent() { return Stored(StudentPath()); }

    /// The device loses its network, or gets it back and waits until the server answers again.
    void GoOffline();
    void GoOnline();

    TestServer server;
    FaultProxy proxy{server.Url()};
    QString uid;

private:
    int students = 0;
};
