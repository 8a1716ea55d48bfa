/*
 * Checks through real connections how the server stores, lists, commits, watches and leases
 * documents. The Store tests run once on each backend and share the fixture's server and its
 * teacher connection, while the last two tests start a server themselves. Send returns a request's
 * id without waiting, and ReplyTo or OutcomeOf later fetches the answer; Call gives the reply
 * directly. Several tests send a burst this way and rely on the server taking one connection's
 * requests in order.
 */
#include "Steps.h"

using Kind = Write::Kind;

class Store : public OnEachBackend {
protected:
    RawClient& teacher = server.Teacher();

    // Keeps the order of the reply, which DocumentsIn would replace by its own sorting.
    QStringList Ids(const QJsonObject& request) {
        QStringList ids;
        for (const DocumentState& state : DocumentState::AllIn(teacher.Call(request))) ids.append(state.path.Id());
        return ids;
    }
};
RUN_ON_EACH_BACKEND(Store);

TEST_P(Store, KeepsAwkwardValuesAndIds) {
    // The zero character is added by itself, as a QString made from a literal would end there.
    // Quotes, "?" and "$1" would do harm if the text were pasted into a statement and not bound to
    // it.
    const Fields fields{{"text", QString("'; DROP TABLE documents; -- ? $1 \\ 😀") + QChar(0)},
                        {"", Array{nullptr, 35, 35.0, qint64(1) << 62, Timestamp{1769846400, 123'456'789}, Fields{}}}};
    for (const QString path : {"a/it's \"so\" \\ % ?", "a/b/under a missing/document"}) {
        SCOPED_TRACE(path);
        server.Set(path, fields);
        EXPECT_EQ(server.Get(path), fields);
    }
    server.Set("a/empty", {});
    EXPECT_EQ(server.Get("a/empty"), Fields{});
    // Nothing was written to "a/b" itself, only below it, so it is missing, whereas "a/empty"
    // exists without fields.
    EXPECT_EQ(server.Get("a/b"), std::nullopt);
}

TEST_P(Store, ListsInByteOrderAndQueriesByEquality) {
    server.Import({{"c/b", {{"n", 1}, {"t", "x"}}},
                   {"c/B", {{"n", 1}, {"t", "y"}}},
                   {"c/10", {{"n", "1"}, {"t", "x"}}},
                   {"c/9", {{"n", nullptr}}},
                   {"c/é", {}},
                   {"c/b/sub/x", {{"n", 1}}}});
    // Ids compare as UTF-8 bytes: "1" is 0x31, "9" 0x39, "B" 0x42, "b" 0x62 and "é" begins with
    // 0xC3. So "10" comes before "9", and "c/b/sub/x" is left out as it lies in a deeper
    // collection.
    EXPECT_EQ(Ids(List("c")), (QStringList{"10", "9", "B", "b", "é"}));
    // The text "1" in "c/10" does not equal the number 1.
    EXPECT_EQ(Ids(List("c", {{"n", 1}})), (QStringList{"B", "b"}));
    EXPECT_EQ(Ids(List("c", {{"n", 1}, {"t", "x"}})), QStringList{"b"});
    // "c/é" has no field "n" at all, which is not the same as a null one.
    EXPECT_EQ(Ids(List("c", {{"n", nullptr}})), QStringList{"9"});
}

TEST_P(Store, CommitIsAllOrNothingAndLeavesItsNeighboursAlone) {
    const qint64 before = teacher.Send(Set("a/before"));
    // The second write fails because its document is missing, and must take "a/half" down with it.
    const qint64 bad =
        teacher.Send(Requests::Apply({{Writing(Kind::Set, "a/half"), Writing(Kind::Update, "a/missing")}}));
    const qint64 tooLarge = teacher.Send(Set("a/large", {{"text", QString(Protocol::maxDocumentBytes, 'x')}}));
    // The update finds the document that the same commit has just set, and the reply carries the
    // final fields with the server's time filled in.
    const qint64 after =
        teacher.Send(Requests::Apply({{Writing(Kind::Set, "a/after", {{"n", 1}}),
                                       Writing(Kind::Update, "a/after", {{"at", Value::ServerTimestamp()}})}}));

    EXPECT_EQ(Ids(List("a")), (QStringList{"after", "before"})) << "a read sees the commits sent before it";
    EXPECT_EQ(teacher.OutcomeOf(before), "ok");
    EXPECT_EQ(teacher.OutcomeOf(bad), "not-found");
    EXPECT_EQ(teacher.OutcomeOf(tooLarge), "invalid-argument");
    const Fields answered = *DocumentsIn(teacher.ReplyTo(after))["after"];
    EXPECT_EQ(answered, server.Get("a/after"));
    EXPECT_EQ(answered["n"], 1);
    EXPECT_TRUE(answered["at"].IsTimestamp());
}

TEST_P(Store, StaleReadIsAConflictAlsoAfterDeletionAndRecreation) {
    // Writes "a/other" on condition that "a/x" still has the given version; 0 stands for a
    // document that does not exist. As "a/x" itself is not written, its version stays the same
    // after a success.
    const auto commitAt = [&](qint64 version) {
        return teacher.Outcome(
            Requests::Apply({{Writing(Kind::Set, "a/other")}, {{DocumentPath::Parse("a/x"), version}}}));
    };
    EXPECT_EQ(commitAt(0), "ok");
    server.Set("a/x", {});
    EXPECT_EQ(commitAt(0), "conflict");
    const qint64 version = teacher.Get("a/x").version;
    EXPECT_EQ(commitAt(version), "ok");
    server.Delete("a/x");
    server.Set("a/x", {});
    // The new document has the same empty fields as the old one, so only a version that is not
    // used again can tell them apart.
    EXPECT_EQ(commitAt(version), "conflict");
}

TEST_P(Store, ALaterListenerGetsWhatAListWouldGive) {
    RawClient& teacher = server.Teacher();
    for (const char* id : {"b", "d", "e", "f", "g"}) teacher.Call(Set(QString("s/1/p/") + id));
    const QList<QJsonObject> bursts[] = {
        {},
        {Set("s/1/p/b", {{"score", 1}}), Set("s/1/p/c"), Delete("s/1/p/d"), Set("s/1/p/b/below/x")},
        {Requests::DeleteTree("s/1/p"), Set("s/1/p/a")},
    };
    for (int number = 1; const QList<QJsonObject>& burst : bursts) {
        SCOPED_TRACE("burst " + std::to_string(number++));
        for (const QJsonObject& request : burst) teacher.Send(request);
        // Listeners of earlier rounds are not ended, so from the second burst on this one joins a
        // collection that is already listened to.
        const QJsonValue heard = teacher.Call(Listen("s/1/p")).value("documents");
        EXPECT_EQ(heard, teacher.Call(List("s/1/p")).value("documents"));
    }
}

TEST_P(Store, ListenersGetASnapshotThenOnlyWhatChanged) {
    server.Import({{"s/1/p/a", {{"n", 1}}}, {"s/1/p/b", {{"n", 1}}}, {"s/1/p/c", {{"n", 1}}}});
    const qint64 onCollection = teacher.Send(Listen("s/1/p"));
    EXPECT_EQ(DocumentsIn(teacher.ReplyTo(onCollection)).size(), 3);
    EXPECT_EQ(DocumentsIn(teacher.Call(Listen("s/1"))), (ById{{"1", std::nullopt}}));

    // Of these four writes only the first two touch documents directly in "s/1/p"; the others lie
    // below "c" and in another collection.
    teacher.Call(Requests::Apply({{Writing(Kind::Merge, "s/1/p/a", {{"n", 2}}), Writing(Kind::Delete, "s/1/p/b"),
                                   Writing(Kind::Set, "s/1/p/c/below/x"), Writing(Kind::Set, "s/2/p/a")}}));
    const QJsonObject event = teacher.NextEvent();
    EXPECT_EQ(event["listener"].toInteger(), onCollection);
    EXPECT_EQ(DocumentsIn(event), (ById{{"a", Fields{{"n", 2}}}, {"b", std::nullopt}}));

    teacher.Call(Requests::Unlisten(onCollection));
    server.Set("s/1/p/a", {});
    // This write gives the next event something to be: had the ended listener still heard the one
    // before, its event would come first.
    server.Set("s/1", {{"status", "lobby"}});
    EXPECT_EQ(DocumentsIn(teacher.NextEvent()), (ById{{"1", Fields{{"status", "lobby"}}}}));
}

TEST_P(Store, BurstIsCoalescedAndEndsOnTheLastState) {
    teacher.Call(Listen("a"));
    for (int n = 1; n <= 300; ++n) teacher.Send(Set("a/x", {{"n", n}}));
    // Starts at 1 to count the event that ends the loop.
    int events = 1;
    while (DocumentsIn(teacher.NextEvent())["x"] != Fields{{"n", 300}}) ++events;
    EXPECT_LT(events, 100);
}

TEST(Leases, GoInTurnAndPassOnByCommitReleaseDisconnectAndTime) {
    TestServer server;
    const DocumentPath path = DocumentPath::Parse("questions/q");
    Student committer(server, "a@x"), releaser(server, "b@x"), leaver(server, "c@x"), sleeper(server, "d@x"),
        last(server, "e@x");
    // The lease then goes down the line, each holder giving it up in another way: by commit, by
    // release, by a broken connection, and by doing nothing until the time runs out.
    committer.Call(Requests::GetWithLease(path));
    QList<qint64> reads;
    for (Student* student : {&releaser, &leaver, &sleeper, &last}) {
        reads.append(student->Send(Requests::GetWithLease(path)));
        student->Call(Requests::Get(path));  // Passes the leased read, and shows that it has arrived.
    }
    EXPECT_FALSE(last.HasReplyTo(reads[3]));

    const Fields tracked{{"testCorrectList", Array{committer.uid}}};
    // Version 0 holds because nobody has written the document yet.
    committer.Call(Requests::Apply({{{Kind::Merge, path, tracked}}, {{path, 0}}}));
    releaser.ReplyTo(reads[0]);
    releaser.Call(Requests::Release({path}));
    leaver.ReplyTo(reads[1]);
    leaver.socket.abort();
    // The sleeper keeps its connection and does nothing more, so the last reply has to wait for
    // the lease to expire.
    sleeper.ReplyTo(reads[2]);
    EXPECT_EQ(DocumentState::FromJson(last.ReplyTo(reads[3])["document"].toObject()).fields, tracked);
}

TEST(Frames, OfTextAreAnsweredWithText) {
    TestServer server;
    RawClient client(server.Url());
    QString answer;
    // This signal comes for text frames alone; a binary answer would leave the string empty and
    // fail the wait below.
    QObject::connect(&client.socket, &QWebSocket::textMessageReceived, [&](const QString& text) { answer = text; });
    client.socket.sendTextMessage(R"({"id": 7, "op": "get", "path": "classes/é"})");
    ASSERT_TRUE(ProcessEventsUntil([&] { return !answer.isEmpty(); }));
    EXPECT_EQ(answer, R"({"id":7,"document":{"path":"classes/é","version":0,"fields":null}})");
}
