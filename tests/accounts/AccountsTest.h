#pragma once

#include "app_support/ClassTest.h"
#include "server_support/HttpRecorder.h"

/// A base of its own, because the server is started with its address.
struct WithMailService {
    HttpRecorder mail;
};

/// The sample class with a mail service, and a student's steps on the registration and sign-in screens.
class AccountsTest : protected WithMailService, public ClassTest {
protected:
    static inline const QString mailKey = "XX.key-id-of-22-characters.and-the-secret-behind-it";
    static inline const QString registeredText =
        "Registration successful! Check your email for your temporary password.";
    static inline const QString mailFailedText = "Email service temporarily unavailable. Your temporary password is: ";

    /// What is typed into the registration form.
    struct Applicant {
        QString studentNumber = "2026000002";
        QString fullName = "Grace Hopper";
        QString email = "grace@example.org";
        QString classCode = "TAVIMO1";

        bool operator==(const Applicant&) const = default;
    };

    AccountsTest();

    /// Also accepts the terms.
    void FillIn(const Applicant& applicant);
    void Register(const Applicant& applicant);
    void LogIn(const QString& email, const QString& password);
    void ChoosePassword(const QString& password, const QString& confirmation);
    /// Taps the button, and loses the connection as soon as that has signed an account in. Returns its uid.
    QString TapAndCutOnceSignedIn(const QString& button);

    /// The temporary password in the newest mail.
    [[nodiscard]] QString MailedPassword() const;
    [[nodiscard]] bool IsSignedIn() const { return GetServices().auth.CurrentUser().has_value(); }
    [[nodiscard]] bool HasAccount(const QString& email);
};
