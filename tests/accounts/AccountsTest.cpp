/*
 * Types and taps through the registration and sign-in forms by widget name, then reads the outcome
 * from the recorded mail, the app's auth service or the server. The constructor gives the mail
 * settings twice, as arguments and environment for the class test and in its options.
 */
#include "accounts/AccountsTest.h"

#include <QJsonDocument>

AccountsTest::AccountsTest()
    : ClassTest({.arguments = {"--mail-api-base-url", mail.Url(), "--mail-sender-address", "tavimo@school.example"},
                 .environment = {{"TAVIMO_MAIL_API_KEY", mailKey}}}) {
    options.mailApiBaseUrl = mail.Url();
    options.mailApiKey = mailKey;
    options.mailSenderAddress = "tavimo@school.example";
    options.mailTemplateId = "d-welcome";
}

void AccountsTest::FillIn(const Applicant& applicant) {
    Type("studentNumberInput", applicant.studentNumber);
    Type("fullNameInput", applicant.fullName);
    Type("emailInput", applicant.email);
    Type("classCodeInput", applicant.classCode);
    // Tapping a toggle that is on would turn it off again, so it is tapped only when off.
    if (!Find("termsToggle").As<Toggle>().IsOn()) Tap("termsToggle");
}

void AccountsTest::Register(const Applicant& applicant) {
    FillIn(applicant);
    Tap("regButton");
}

void AccountsTest::LogIn(const QString& email, const QString& password) {
    Type("emailInput", email);
    Type("passwordInput", password);
    Tap("loginButton");
}

void AccountsTest::ChoosePassword(const QString& password, const QString& confirmation) {
    Type("newPasswordInput", password);
    Type("confirmPasswordInput", confirmation);
    Tap("changePasswordButton");
}

QString AccountsTest::TapAndCutOnceSignedIn(const QString& button) {
    TapWithoutWaiting(button);
    EXPECT_TRUE(ProcessEventsUntil([this] { return IsSignedIn(); }));
    const QString signedIn = GetServices().auth.CurrentUid();
    proxy.Cut();
    Settle();
    return signedIn;
}

QString AccountsTest::MailedPassword() const {
    // With no mail the index is -1, so value gives a default request and the password comes out
    // empty.
    const QJsonDocument body = QJsonDocument::fromJson(mail.Requests().value(mail.Requests().size() - 1).body);
    return body["personalizations"][0]["dynamic_template_data"]["passcode"].toString();
}

bool AccountsTest::HasAccount(const QString& email) {
    try {
        // Enabling serves as the lookup, since it fails with UserNotFound for an unknown address;
        // it also enables an account that was disabled.
        server.SetDisabled(email, false);
        return true;
    } catch (const ProtocolError& error) {
        if (error.Code() != ErrorCode::UserNotFound) throw;
        return false;
    }
}
