/*
 * Checks accounts from creation to deletion: signing in, tokens, changes of password and address,
 * reset links by mail, and the limits set by time. Most tests talk to a test server over a
 * connection, once for each backend, with a recorder standing in for the mail service. The tests
 * that depend on time run a server inside the process and move its clock by hand. Many of them
 * check both sides of a change: what the caller gets back, and what happens to other connections
 * that are signed in to the same account.
 */
#include <QDirIterator>
#include <QRegularExpression>
#include <QUrlQuery>

#include "InProcessServer.h"
#include "Steps.h"
#include "Web.h"
#include "protocol/Json.h"
#include "protocol/SignInToken.h"
#include "server_support/HttpRecorder.h"

using namespace Requests;
using testing::HasSubstr;

namespace {

// Takes the first address in the mail body that ends in a token. Without a match the URL is empty.
QUrl LinkIn(const HttpRecorder::Request& mail) {
    return QRegularExpression(R"(http\S+token=[\w-]+)").match(mail.body).captured();
}

class AccountRequests : public testing::TestWithParam<Backend> {
protected:
    // Checks three things in this order: the open connection is told, its next request fails, and
    // its old token is turned down for the given reason. The connection is left without a sign-in,
    // so a test that goes on with it needs a new hello.
    void ExpectSignedOut(Student& student, const QString& reason) {
        EXPECT_EQ(student.NextEvent()["event"], "signedOut");
        EXPECT_EQ(student.Outcome(::List("questions")), "unauthenticated");
        EXPECT_EQ(student.Outcome(Hello(student.token)), reason);
    }

    // Has to come before the server, whose environment is given the recorder's address.
    HttpRecorder mail;
    TestServer server{{.backend = GetParam(),
                       .environment = {{"TAVIMO_MAIL_API_BASE_URL", mail.Url()},
                                       {"TAVIMO_MAIL_API_KEY", "mail-key"},
                                       {"TAVIMO_MAIL_SENDER_ADDRESS", "school@x"}}}};
    RawClient client{server.Url()};
    // The spaces and capitals are there on purpose: the tests below reach the same account as
    // "ada@x".
    Student ada{server, " Ada@X "};
};
RUN_ON_EACH_BACKEND(AccountRequests);

TEST_P(AccountRequests, TellTheirErrorsApart) {
    server.AddAccount("bo@x", "password");
    // Run in order against one server, though no case depends on a change made by an earlier one.
    // Five characters are too few for a password, both for a new account and for a change. "Bo@x"
    // collides with "bo@x" because addresses are compared in lower case. Signing out with an
    // unknown token succeeds, so it can be repeated.
    const std::pair<QJsonObject, const char*> cases[] = {
        {CreateAccount("ada@x", "password"), "email-in-use"},
        {CreateAccount("cy", "password"), "invalid-email"},
        {CreateAccount("cy@x", "12345"), "weak-password"},
        {SignIn("cy@x", "password"), "user-not-found"},
        {SignIn("ada@x", ""), "wrong-password"},
        {SignIn("ADA@x", Student::password), "ok"},
        {Reauthenticate(ada.token, "wrong"), "wrong-password"},
        {ChangePassword(ada.token, "12345"), "weak-password"},
        {ChangeEmail(ada.token, "Bo@x"), "email-in-use"},
        {ChangeEmail(ada.token, "ada"), "invalid-email"},
        {SendPasswordReset("cy@x"), "user-not-found"},
        {Reload("unknown"), "unauthenticated"},
        {SignOut("unknown"), "ok"},
    };
    for (const auto& [request, outcome] : cases)
        EXPECT_EQ(client.Outcome(request), outcome) << request["op"].toString();

    // Both are sent before either answer is read, so the second can arrive while the first is
    // still being worked on. Exactly one may win, and which one is left open.
    const qint64 first = client.Send(CreateAccount("twin@x", "password"));
    const qint64 second = client.Send(CreateAccount("twin@x", "password"));
    EXPECT_THAT((QStringList{client.OutcomeOf(first), client.OutcomeOf(second)}),
                testing::UnorderedElementsAre("ok", "email-in-use"));
}

TEST_P(AccountRequests, TakeTheSendersOwnTokenWhenItIsWellFormedAndNoOtherSignInHasIt) {
    // The client may choose its token before it sends the request, and the server then answers
    // with that same token.
    const QString signedIn = SignInToken::New();
    EXPECT_EQ(client.Call(SignIn("ada@x", Student::password, signedIn))["token"], signedIn);
    EXPECT_EQ(client.Call(Hello(signedIn))["uid"], ada.uid);
    const QString created = SignInToken::New();
    EXPECT_EQ(client.Call(CreateAccount("cy@x", "password", created))["token"], created);
    EXPECT_EQ(client.Call(Reload(created))["email"], "cy@x");

    const QString refused = SignInToken::New();
    // A token is 32 bytes in 43 characters: 42 of them carry 252 bits, and the last one carries 4
    // bits and 2 of padding. One character more, a character outside the alphabet or padding bits
    // that are set make it invalid. The last case ends in a character whose low byte is "A", which
    // would pass if the text were cut down to bytes before the check.
    const std::pair<QJsonObject, const char*> cases[] = {
        {SignIn("ada@x", "wrong", refused), "wrong-password"},
        {SignIn("ada@x", Student::password, signedIn), "invalid-argument"},
        {SignIn("ada@x", Student::password, ada.token), "invalid-argument"},
        {CreateAccount("dee@x", "password", created), "invalid-argument"},
        {SignIn("ada@x", Student::password, "short"), "invalid-argument"},
        {SignIn("ada@x", Student::password, refused + "A"), "invalid-argument"},
        {SignIn("ada@x", Student::password, QString(43, '*')), "invalid-argument"},
        // The same 32 bytes, with the bits that pad the last character set.
        {SignIn("ada@x", Student::password, refused.left(42) + 'B'), "invalid-argument"},
        {SignIn("ada@x", Student::password, refused.left(42) + QChar(0x100 + 'A')), "invalid-argument"},
    };
    for (const auto& [request, outcome] : cases)
        EXPECT_EQ(client.Outcome(request), outcome) << request["token"].toString().toStdString();
    // None of the failed attempts may have stored the token they carried.
    EXPECT_EQ(client.Outcome(Reload(refused)), "unauthenticated");
    // The creation that failed on its token must not leave an account behind either.
    EXPECT_EQ(client.Outcome(SignIn("dee@x", "password")), "user-not-found");
    // The tokens that others tried to take still belong to their first owners.
    EXPECT_EQ(client.Call(Reload(created))["uid"], client.Call(SignIn("cy@x", "password"))["uid"]);
    EXPECT_EQ(client.Call(Reload(ada.token))["uid"], ada.uid);
}

TEST_P(AccountRequests, NewPasswordEndsTheOtherSignIns) {
    // A second sign-in to Ada's account, next to the one her own connection holds. The change is
    // made with this one, so it survives and hers ends.
    const QString token = client.Call(SignIn("ada@x", Student::password))["token"].toString();
    client.Call(Hello(token));
    client.Call(ChangePassword(token, "second password"));

    ExpectSignedOut(ada, "unauthenticated");
    EXPECT_EQ(client.Outcome(::List("questions")), "ok");
    EXPECT_EQ(client.Outcome(SignIn("ada@x", Student::password)), "wrong-password");
    EXPECT_EQ(client.Call(SignIn("ada@x", "second password"))["uid"], ada.uid);
}

TEST_P(AccountRequests, NewEmailReachesOpenConnections) {
    client.Call(ChangeEmail(ada.token, "New@x"));
    EXPECT_EQ(client.Call(Reload(ada.token))["email"], "new@x");
    EXPECT_EQ(client.Outcome(SignIn("ada@x", Student::password)), "user-not-found");
    // Pending records are reached through the address. Ada's connection has sent no new hello, yet
    // the old address stops working on it at once and the new one starts to.
    EXPECT_EQ(ada.Outcome(Delete("classes/c/students/ada@x")), "permission-denied");
    EXPECT_EQ(ada.Outcome(Delete("classes/c/students/new@x")), "ok");
}

TEST_P(AccountRequests, DisablingSigningOutAndDeletingEndTheSignIn) {
    EXPECT_EQ(server.Command({"disable", "ada@x"}).exitCode, 0);
    // While the account is disabled the reason names that and not just an invalid token. Hence the
    // different text from the cases below.
    ExpectSignedOut(ada, "user-disabled");
    EXPECT_EQ(client.Outcome(SignIn("ada@x", Student::password)), "user-disabled");
    EXPECT_EQ(server.Command({"enable", "ada@x"}).exitCode, 0);

    // The old token works again once the account is enabled, so disabling only suspends a sign-in
    // and does not delete it.
    ada.Call(Hello(ada.token));
    ada.Call(SignOut(ada.token));
    ExpectSignedOut(ada, "unauthenticated");

    Student bo(server, "bo@x");
    bo.Call(DeleteAccount(bo.token));
    ExpectSignedOut(bo, "unauthenticated");
    // The address is free again, but a new account gets a new uid and so cannot inherit the
    // records of the deleted one.
    EXPECT_NE(server.AddAccount("bo@x", "password"), bo.uid);
}

TEST_P(AccountRequests, RequestsBehindTheEndOfASignInRunSignedOut) {
    const QString progress = "classes/c/students/" + ada.uid + "/chapterProgress/1";
    // Each group goes out in one network write, from a client that does not wait for replies.
    ada.Send(SignOut(ada.token));
    // Sent before the answer to the sign-out is read. If the server checked the sign-in when a
    // request arrives and not when its turn comes, this write could still run as Ada.
    const qint64 write = ada.Send(Merge(progress, {{"progress", 1}}));
    const qint64 read = ada.Send(Get(progress));
    EXPECT_EQ(ada.OutcomeOf(write), "unauthenticated");
    EXPECT_EQ(ada.OutcomeOf(read), "unauthenticated");
    EXPECT_EQ(ada.NextEvent()["event"], "signedOut");

    const auto signIn = [&] { return client.Call(SignIn("ada@x", Student::password))["token"].toString(); };
    const QString ending = signIn();
    const QString next = signIn();
    ada.Call(Hello(ending));
    // The new hello follows directly, so the connection is already signed in with the other token
    // when the end of the first would be reported. An event now would wrongly tell the client that
    // it is signed out.
    ada.Send(SignOut(ending));
    ada.Send(Hello(next));
    EXPECT_EQ(ada.Outcome(Get(progress)), "ok");
    ada.Call(Ping());
    EXPECT_TRUE(ada.events.isEmpty()) << "the sign-in that ended was the one before the hello";
    ada.Send(SignOut(next));
    ada.Send(Hello("unknown"));
    ada.Call(Ping());
    ada.Call(Ping());  // In a turn of its own, after any event of the turn before.
    EXPECT_TRUE(ada.events.isEmpty()) << "a hello came since, though a refused one";

    Student bo(server, "bo@x");
    const QString record = "classes/c/students/" + bo.uid;
    // Proves the password right before the deletion, within the same group of requests.
    bo.Send(Reauthenticate(bo.token, Student::password));
    const qint64 deletion = bo.Send(DeleteAccount(bo.token));
    const qint64 creation = bo.Send(Set(record, {{"email", "bo@x"}}));
    EXPECT_EQ(bo.OutcomeOf(deletion), "ok");
    EXPECT_EQ(bo.OutcomeOf(creation), "unauthenticated");
    EXPECT_EQ(bo.NextEvent()["event"], "signedOut");
    // The write came behind the deletion, so no record may appear for an account that is gone.
    EXPECT_EQ(server.Get(record), std::nullopt);
}

TEST_P(AccountRequests, MailedLinkSetsANewPasswordOnce) {
    client.Call(SendPasswordReset("Ada@x"));
    const HttpRecorder::Request request = mail.AwaitRequest();
    EXPECT_EQ(request.method + ' ' + request.target, "POST /v3/mail/send");
    EXPECT_EQ(request.headers["authorization"], "Bearer mail-key");
    EXPECT_THAT(request.body.toStdString(), HasSubstr(R"("to":[{"email":"ada@x"}])"));

    const QUrl link = LinkIn(request);
    // Posts what the page's form would: the token from the link's query moves into the body, next
    // to the password.
    const auto submit = [&](const QByteArray& password) {
        return Fetch(link.adjusted(QUrl::RemoveQuery), "application/x-www-form-urlencoded",
                     link.query().toUtf8() + "&password=" + password)
            .status;
    };
    EXPECT_THAT(Fetch(link).body.toStdString(), HasSubstr("<form"));
    // A password that is refused does not use up the link, as the next attempt with it succeeds.
    EXPECT_EQ(submit("short"), 400);
    // Form encoding turns "+" into a space and "%2B" into a plus, so this stands for "a b+&%é",
    // the password that signs in below. The link is spent after that and answers 410.
    EXPECT_EQ(submit("a+b%2B%26%25%C3%A9"), 200);
    EXPECT_EQ(submit("once+more"), 410);
    EXPECT_EQ(Fetch(link).status, 410);

    ExpectSignedOut(ada, "unauthenticated");
    EXPECT_EQ(client.Outcome(SignIn("ada@x", "a b+&%é")), "ok");
}

TEST_P(AccountRequests, ResetFailsWhenTheMailServiceDoesAndCannotFloodAnInbox) {
    // The recorder still receives the mail, so the link can be read. It must be dead all the same,
    // because the caller was told that the reset failed.
    mail.ReplyWith(401);
    EXPECT_EQ(client.Outcome(SendPasswordReset("ada@x")), "mail-failed");
    EXPECT_EQ(Fetch(LinkIn(mail.AwaitRequest())).status, 410);

    mail.ReplyWith(202);
    // Five requests are sent in a row, and the one after them is turned down.
    for (int i = 0; i < 5; ++i) client.Call(SendPasswordReset("ada@x"));
    EXPECT_EQ(client.Outcome(SendPasswordReset("ada@x")), "too-many-requests");
    EXPECT_FALSE(server.Log().contains("mail-key"));
}

TEST(AccountSecrets, AreNotStoredInTheClear) {
    TestServer server;
    Student ada(server, "ada@x");
    EXPECT_EQ(ada.Outcome(SendPasswordReset("ada@x")), "mail-failed") << "no mail service is set";

    // Collects the log and the content of each file in the data folder, so that one search covers
    // all the places where a secret could end up.
    QByteArray stored = server.Log().toUtf8();
    for (QDirIterator files(server.DataFolder(), QDir::Files); files.hasNext();) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName();
        EXPECT_FALSE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther)) << file.fileName();
        stored += file.readAll();
    }
    // Shows that the password hash was really among the bytes read. Without it the two checks
    // below could pass on files that hold nothing of the account.
    EXPECT_TRUE(stored.contains("$argon2id$v=19$m=19456,t=2,"));
    EXPECT_FALSE(stored.contains(Student::password));
    EXPECT_FALSE(stored.contains(ada.token.toUtf8()));
}

class AccountTimes : public testing::Test {
protected:
    // A reply without an error has no code, and the default then makes it "ok".
    QString Outcome(const QJsonObject& request) { return session.Ask(request).value("error")[u"code"].toString("ok"); }

    HttpRecorder mail;
    // Its clock stands still until a test moves it, which lets a test check a limit to the second.
    InProcessServer server{"key", {mail.Url(), "mail-key", "school@x", QUrl("http://school")}};
    InProcessSession session{server};
    const QString token = session.Ask(CreateAccount("ada@x", "password"))["token"].toString();
};

TEST_F(AccountTimes, WrongPasswordsLockOneAccountForAWhile) {
    session.Ask(CreateAccount("bo@x", "password"));
    // All at once, as an attacker would.
    for (int i = 0; i < 30; ++i) session.Say(R"({"id": 1, "op": "signIn", "email": "ada@x", "password": "guess"})");
    session.AwaitAnswers();
    // Ten of the thirty guesses are answered as wrong. The count has to hold although they arrive
    // together, so a guess must be counted before its slow password check is done.
    EXPECT_EQ(session.received.join().count("wrong-password"), 10);

    // The right password is refused too while the lock lasts, and so is the proof for a sign-in
    // that already exists. The other account is not affected.
    EXPECT_EQ(Outcome(SignIn("ada@x", "password")), "too-many-requests");
    EXPECT_EQ(Outcome(Reauthenticate(token, "password")), "too-many-requests");
    EXPECT_EQ(Outcome(SignIn("bo@x", "password")), "ok");
    server.now.seconds += 5 * 60;
    EXPECT_EQ(Outcome(SignIn("ada@x", "password")), "ok");
}

TEST_F(AccountTimes, AThrowAwayAccountEndsByItselfAndKeepsItsAddressFromNobody) {
    const auto throwAway = [&](const QString& email) {
        return session.Ask(CreateThrowAwayAccount(email, "probe-password", SignInToken::New()))["token"].toString();
    };
    // Asks the table itself, because an account that has ended answers "user-not-found" whether or
    // not its row is still there.
    const auto accountsOf = [&](const QString& email) {
        return server.database.Run("SELECT COUNT(*) FROM accounts WHERE email = ?", {email})[0][0].toInt();
    };
    // The device that made it can sign in to delete it, until it ends.
    const QString first = throwAway("cy@x");
    EXPECT_EQ(Outcome(SignIn("cy@x", "probe-password")), "ok");
    // Stops one second short of the end, where signing in still works. One second more and the
    // account has ended, so the limit itself is already too late.
    server.now.seconds += Server::ThrowAwayAccounts::lastsFor - 1;
    EXPECT_EQ(Outcome(SignIn("cy@x", "probe-password")), "ok");
    server.now.seconds += 1;
    EXPECT_EQ(Outcome(SignIn("cy@x", "probe-password")), "user-not-found");
    EXPECT_EQ(Outcome(Reload(first)), "ok") << "gone only at the next sweep";
    // Creating any account sweeps out those that have ended. Only then does the row go, and with
    // it the token that still worked a moment ago.
    session.Ask(CreateAccount("someone@x", "password"));
    EXPECT_EQ(accountsOf("cy@x"), 0);
    EXPECT_EQ(Outcome(Reload(first)), "unauthenticated");

    // A new account of either kind takes the address of one that has not ended yet.
    const QString second = throwAway("dee@x");
    const QString third = throwAway("dee@x");
    EXPECT_EQ(Outcome(Reload(second)), "unauthenticated");
    EXPECT_EQ(Outcome(CreateAccount("dee@x", "her-own-password")), "ok");
    EXPECT_EQ(Outcome(Reload(third)), "unauthenticated");
    EXPECT_EQ(accountsOf("dee@x"), 1);

    // A real account is never taken, nor ended.
    EXPECT_EQ(Outcome(CreateThrowAwayAccount("ada@x", "probe-password", SignInToken::New())), "email-in-use");
    // A day passes and another account is created to set off the sweep, which must spare both real
    // accounts. One of them has an address that was a throw-away account's before.
    server.now.seconds += 24 * 60 * 60;
    session.Ask(CreateAccount("later@x", "password"));
    EXPECT_EQ(Outcome(SignIn("ada@x", "password")), "ok");
    EXPECT_EQ(Outcome(SignIn("dee@x", "her-own-password")), "ok");
    EXPECT_EQ(Outcome(CreateAccount("ada@x", "password")), "email-in-use");
}

TEST_F(AccountTimes, ChangesNeedARecentProofWithTheSameToken) {
    // Six minutes are enough to make the proof from creating the account too old.
    server.now.seconds += 6 * 60;
    // This sign-in is recent but has a token of its own, so it proves nothing for the older token
    // used below.
    EXPECT_EQ(Outcome(SignIn("ada@x", "password")), "ok");
    for (const QJsonObject& request :
         {ChangePassword(token, "another"), ChangeEmail(token, "new@x"), DeleteAccount(token)}) {
        SCOPED_TRACE(request["op"].toString());
        EXPECT_EQ(Outcome(request), "recent-sign-in-needed");
    }
    EXPECT_EQ(Outcome(Reauthenticate(token, "password")), "ok");
    EXPECT_EQ(Outcome(DeleteAccount(token)), "ok");
}

TEST_F(AccountTimes, AnAccountKeepsItsNewestTwoHundredSignIns) {
    // In three rounds of sign-ins that are sent at once, all in the same second.
    QList<QStringList> rounds(3);
    for (int round = 0; round < rounds.size(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        QStringList& tokens = rounds[round];
        for (int i = 0; i < 100; ++i)
            session.Say(R"({"id": 1, "op": "signIn", "email": "ada@x", "password": "password"})");
        session.AwaitAnswers();
        // Empties the list of replies for the next round, which would otherwise count these again.
        for (const QByteArray& reply : std::exchange(session.received, {}))
            tokens.append(Json::ParseObject(reply)["token"].toString());
        ASSERT_EQ(tokens.size(), 100);
    }
    const auto valid = [&](const QStringList& tokens) {
        return std::ranges::count_if(tokens, [&](const QString& t) { return Outcome(Reload(t)) == "ok"; });
    };
    // The sign-in from creating the account and three rounds of 100 make 301. The newest 200 stay,
    // so this one and the whole first round go. All carry the same second, so the time alone
    // cannot decide which are newest.
    EXPECT_EQ(Outcome(Reload(token)), "unauthenticated");
    EXPECT_EQ(valid(rounds[0]), 0);
    EXPECT_EQ(valid(rounds[1]), 100);
    EXPECT_EQ(valid(rounds[2]), 100);

    EXPECT_EQ(Outcome(Reauthenticate(rounds[1][0], "password")), "ok");
    EXPECT_EQ(Outcome(SignIn("ada@x", "password")), "ok");
    EXPECT_EQ(Outcome(Reload(rounds[1][0])), "ok") << "a new proof makes a sign-in new";
    // The new proof moved the first token of round two to the front, and one more sign-in made
    // 201. One of the others had to go: 200 remain, of which one is the new sign-in and 199 are
    // from the two rounds.
    EXPECT_EQ(valid(rounds[1] + rounds[2]), 199);
}

TEST_F(AccountTimes, ResetLinkEndsAfterAnHourOrWithTheAddress) {
    const auto requestReset = [&] {
        EXPECT_EQ(Outcome(SendPasswordReset("ada@x")), "ok");
        // Reads the newest mail, as the recorder keeps the earlier ones too.
        return QUrlQuery(LinkIn(mail.Requests().last())).queryItemValue("token");
    };
    const QString first = requestReset();
    server.now.seconds += 59 * 60;
    EXPECT_EQ(server.accounts.ResolveReset(first).email, "ada@x");
    // Exactly 60 minutes after the request the link has ended; at 59 it still worked.
    server.now.seconds += 60;
    EXPECT_THROW(std::ignore = server.accounts.ResolveReset(first), ProtocolError);

    const QString second = requestReset();
    // An hour has passed since the account was created, so changing the address needs a new proof
    // first. The link is fresh and ends only because the address it was sent to is no longer the
    // account's.
    session.Ask(Reauthenticate(token, "password"));
    session.Ask(ChangeEmail(token, "new@x"));
    EXPECT_THROW(std::ignore = server.accounts.ResolveReset(second), ProtocolError);
}

}  // namespace
