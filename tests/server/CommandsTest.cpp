#include "Steps.h"
#include "Web.h"
#include "protocol/Json.h"

using testing::HasSubstr;

namespace {

class Commands : public OnEachBackend {
protected:
    QStringList Exported(const QStringList& arguments) {
        return Json::ParseObject(server.Command(QStringList("export") + arguments).output.toUtf8()).keys();
    }
};
RUN_ON_EACH_BACKEND(Commands);

TEST_P(Commands, ExportGivesBackWhatImportTook) {
    server.ImportFile(TAVIMO_SOURCE_DIR "/sample/class.json");
    const Fields typed{{"at", Timestamp{1769846400}}, {"progress", 35.0}, {"coins", 35}};
    server.Set("a/b", typed);
    // Together larger than a student's message may be.
    for (const char* path : {"big/1", "big/2", "big/3"}) server.Set(path, {{"text", QString(900'000, 'x')}});
    const QString exported = server.Command({"export"}).output;

    TestServer copy;
    ASSERT_EQ(copy.Command({"import", "-"}, exported.toUtf8()).errors, "");
    EXPECT_TRUE(copy.Command({"export"}).output == exported);
    EXPECT_EQ(copy.Get("a/b"), typed);
    EXPECT_EQ(copy.List("classes").size(), 1);
}

TEST_P(Commands, DeleteAnAccountByItsAddressAndLeaveItsRecords) {
    const QString uid = server.AddAccount("ada@x", "password");
    server.Set("classes/c/students/" + uid, {{"email", "ada@x"}});
    RawClient ada(server.Url());
    const QString token = ada.Call(Requests::SignIn("ada@x", "password"))["token"].toString();

    const auto deleted = server.Command({"delete-account", " Ada@X "});
    EXPECT_EQ(deleted.exitCode, 0) << deleted.errors;
    EXPECT_EQ(deleted.output, "Deleted the account of ada@x\n");
    EXPECT_EQ(ada.Outcome(Requests::Hello(token)), "unauthenticated");
    EXPECT_EQ(ada.Outcome(Requests::SignIn("ada@x", "password")), "user-not-found");
    EXPECT_TRUE(server.Get("classes/c/students/" + uid));
    EXPECT_EQ(ada.Outcome(Requests::CreateAccount("ada@x", "new-password")), "ok") << "the address is free";

    const auto unknown = server.Command({"delete-account", "nobody@x"});
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_THAT(unknown.errors.toStdString(), HasSubstr("no account"));
}

TEST_P(Commands, ExportAndDeleteTakeATreeAndNotItsNamesakes) {
    server.Import({{"a/b", {}},
                   {"a/b/c/d", {}},
                   {"a/b/c/gone/e/f", {}},
                   {"a/b0", {}},
                   {"a/b-/c/d", {}},
                   {"a/bb/c/d", {}},
                   {"a0/b", {}}});
    EXPECT_EQ(Exported({"a/b"}), (QStringList{"a/b", "a/b/c/d", "a/b/c/gone/e/f"}));
    EXPECT_EQ(server.Command({"delete", "a/b/c"}).output, "Deleted 2 document(s)\n");
    EXPECT_EQ(server.Command({"delete", "a/b"}).output, "Deleted 1 document(s)\n");
    EXPECT_EQ(Exported({"a"}), (QStringList{"a/b-/c/d", "a/b0", "a/bb/c/d"}));
    EXPECT_EQ(server.Command({"delete", ""}).exitCode, 1);
    EXPECT_EQ(Exported({}).size(), 4);
}

TEST(Import, OfABadFileSaysWhereAndWritesNothing) {
    TestServer server;
    const std::pair<QByteArray, const char*> cases[] = {
        {"\n\"b/x\": {\"n\": 01x}", "line 2, column"},
        {R"("b": {})", R"(document "b": b is a collection)"},
        {R"("b/x": [])", R"(document "b/x": expected an object)"},
        {R"("b/x\u0085": {})", "cannot be a segment of a path"},
        {R"("b/x": {"at": {"$timestamp": "noon"}})", R"(document "b/x": field "at": $timestamp)"},
        {R"("b/x": {"text": ")" + QByteArray(2 << 20, 'x') + "\"}", "b/x: a document holds at most"},
    };
    for (const auto& [entry, message] : cases) {
        SCOPED_TRACE(entry.left(80).toStdString());
        const TestServer::CommandResult result = server.Command({"import", "-"}, R"({"a/good": {}, )" + entry + '}');
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors.toStdString(), HasSubstr(message));
    }
    EXPECT_EQ(server.Get("a/good"), std::nullopt);
}

TEST(Scripts, CanFindTheServerAddAStudentAndDriveASession) {
    TestServer server;
    EXPECT_EQ(server.Command({"address"}).output, server.Url().toString() + '\n');

    const QStringList account = server.Command({"add-account", "ada@x"}).output.trimmed().split(' ');
    EXPECT_EQ(RawClient(server.Url()).Call(Requests::SignIn("ada@x", account.value(1)))["uid"], account[0]);
    EXPECT_EQ(server.Command({"add-account", "ada@x"}).exitCode, 1);

    server.Set("gameSessions/s", {{"title", "Quiz"}});
    EXPECT_EQ(server.Command({"update", "gameSessions/s", R"({"startedAt": {"$serverTimestamp": true}})"}).exitCode, 0);
    EXPECT_EQ(server.Get("gameSessions/s")->keys(), (QStringList{"startedAt", "title"}));
    EXPECT_EQ(server.Command({"update", "gameSessions/typo", "{}"}).exitCode, 1);

    server.Kill();
    EXPECT_THAT(server.Command({"export"}).errors.toStdString(), HasSubstr("No answer from the server"));
}

TEST(Serving, RefusesUnsafeOrMistakenOptions) {
    TestServer server;
    const auto errorOf = [&](const QStringList& options) {
        return server.Command(QStringList("serve") + options).errors.toStdString();
    };
    EXPECT_THAT(errorOf({"--listen", "127.0.0.1:0"}), HasSubstr("Another server is running"));
    server.Kill();
    EXPECT_THAT(errorOf({"--listen", "0.0.0.0:0"}), HasSubstr("--allow-plaintext"));
    EXPECT_THAT(errorOf({"--listen", "7654"}), HasSubstr("HOST:PORT"));
    EXPECT_THAT(errorOf({"--tls-cert", "cert.pem"}), HasSubstr("go together"));
    EXPECT_THAT(errorOf({"--database", "postgresql://ada:secret@127.0.0.1:1/x"}),
                testing::AllOf(HasSubstr("The database failed"), testing::Not(HasSubstr("secret"))));
}

TEST(Serving, WithTlsCarriesSessionsPicturesAndCommands) {
    const QTemporaryDir folder;
    const QString certificate = folder.filePath("cert.pem");
    const QString key = folder.filePath("key.pem");
    ASSERT_EQ(
        QProcess::execute("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                                      "-subj", "/CN=school.example", "-keyout", key, "-out", certificate}),
        0);
    TestServer server({.arguments = {"--tls-cert", certificate, "--tls-key", key}});
    ASSERT_EQ(server.Url().scheme(), "https");

    server.Set("a/b", {});
    EXPECT_THAT(server.Command({"export"}).output.toStdString(), HasSubstr("a/b"));
    const QByteArray picture = NoisePicture("png", 1500);
    const QString address = Json::ParseObject(Upload(server.Url(), picture).body)["secure_url"].toString();
    EXPECT_TRUE(Fetch(address).body == picture);

    QFile::remove(server.DataFolder() + "/address.pem");
    QFile::copy(key, server.DataFolder() + "/address.pem");
    EXPECT_EQ(server.Command({"export"}).exitCode, 1) << "the teacher key goes only to the server's own certificate";
}

}  // namespace
