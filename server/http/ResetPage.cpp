/*
 * Lets someone with a reset token choose a new password in a browser. Opening the page resolves
 * the token and shows a form that carries it in a hidden field; submitting sends the token back
 * with the password, and the accounts finish the reset. Success and failure both end in the same
 * page template, and the kind of error decides the HTTP status and whether the form is offered
 * again.
 */
#include "server/http/ResetPage.h"

namespace Server {

using Status = Exchange::Status;

namespace {

// `%1` takes the text and `%2` the form or nothing. A percent sign directly before a digit would
// be read as one more marker; the `100%;` in the style is not.
constexpr const char* page = R"(<!doctype html>
<html lang="en">
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Reset your Tavimo password</title>
<style>
  body { font: 1.1rem/1.5 sans-serif; background: #fff6e5; color: #1d1b33; max-width: 24rem; margin: 3rem auto; padding: 0 1rem }
  input, button { font: inherit; width: 100%; box-sizing: border-box; padding: .7rem; margin: .3rem 0 1rem; border-radius: .6rem }
  input { border: 1px solid #1d1b33 }
  button { border: 0; background: #ffb52e; color: inherit; font-weight: bold }
</style>
<h1>Tavimo</h1>
<p role="status">%1</p>
%2
</html>
)";

constexpr const char* form = R"(<form method="post" action="reset">
  <input type="hidden" name="token" value="%1">
  <label>New password <input type="password" name="password" minlength="%2" autocomplete="new-password" required autofocus></label>
  <button>Save password</button>
</form>)";

/// With a token, the form comes below the text.
void Show(const Exchange& exchange, Status status, const QString& text, const QString& token = {}) {
    const QString below =
        token.isEmpty() ? "" : QString(form).arg(token.toHtmlEscaped(), QString::number(Passwords::minLength));
    // Both values go in by a single call, so a `%2` within the text stays as it is. With two
    // calls, the second would replace it.
    exchange.Send(status, "text/html; charset=utf-8", QString(page).arg(text.toHtmlEscaped(), below).toUtf8());
}

// Passing the token on keeps the form on the page, for errors that another try may cure. A spent
// link or a disabled account gets the text alone.
void ShowError(const Exchange& exchange, const ProtocolError& error, const QString& token) {
    switch (error.Code()) {
    case ErrorCode::Unauthenticated:
        return Show(exchange, Status::Gone, error.Message() + ". Ask for a new one in the app.");
    case ErrorCode::UserDisabled:
        return Show(exchange, Status::Forbidden, error.Message() + '.');
    case ErrorCode::WeakPassword:
    case ErrorCode::InvalidArgument:
        return Show(exchange, Status::BadRequest, error.Message() + '.', token);
    default:
        // The details go to the log, and the page shows only a general sentence.
        qWarning("%s", error.what());
        return Show(exchange, Status::ServiceUnavailable, "The server could not do this just now. Please try again.",
                    token);
    }
}

}  // namespace

void ShowResetForm(Accounts& accounts, const QHttpServerRequest& request, const Exchange& exchange) {
    const QString token = request.query().queryItemValue("token");
    try {
        Show(exchange, Status::Ok, "Choose a new password for " + accounts.ResolveReset(token).email + '.', token);
    } catch (const ProtocolError& error) {
        ShowError(exchange, error, token);
    }
}

void SubmitResetForm(Accounts& accounts, const QHttpServerRequest& request, const Exchange& exchange) {
    constexpr qsizetype maxFormBytes = 16 << 10;
    // Browsers send a space in a form as a plus sign, which QUrlQuery leaves alone. The
    // replacement has to come before the parsing: `a b+c` arrives as `a+b%2Bc`, and the plus that
    // was typed survives because it is still encoded.
    const QUrlQuery fields(QString::fromUtf8(request.body().left(maxFormBytes).replace('+', "%20")));
    const QString token = fields.queryItemValue("token");
    // The sign-in screen trims what is typed, so a password with spaces around it could never be entered.
    const QString password = fields.queryItemValue("password", QUrl::FullyDecoded).trimmed();

    const auto done = [exchange](const AccountRow&) {
        Show(exchange, Status::Ok, "Your password has been changed. You can sign in to the app now.");
    };
    // A failure may be thrown at once or reported through this callback, and both ways show the
    // same page. It holds copies, so it may run after this function has returned.
    const auto onError = [exchange, token](const ProtocolError& error) { ShowError(exchange, error, token); };
    try {
        accounts.FinishReset(token, password, done, onError);
    } catch (const ProtocolError& error) {
        onError(error);
    }
}

}  // namespace Server
