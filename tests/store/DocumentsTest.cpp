/*
 * Checks the way of documents through the store: values coming back as written, the effect of each
 * kind of write, refusals, and the order of lists. A document is looked at from up to three sides,
 * the server's own record by OnServer, a Source::Server read and a Source::Cache read, and these
 * have to agree. Cutting the line brings queued writes into play.
 */
#include "StoreTest.h"

using testing::ElementsAre;

using Documents = StoreTest;
RUN_ON_EACH_BACKEND(Documents);

TEST_P(Documents, EveryTypeComesBackAsWrittenFromServerAndCache) {
    const Fields fields{{"null", nullptr},
                        {"flag", true},
                        {"big", std::numeric_limits<qint64>::max()},
                        {"whole", 35.0},
                        {"text", "a != b 🙂"},
                        {"time", Timestamp{1769846400, 123456789}},
                        {"list", Array{1, "two", Fields{{"three", 3.5}}}}};
    Await(Student().Set(fields));
    device.Restart();

    // The cache comes first, as the server's answer could refresh it and hide a value that the
    // disk had not kept.
    for (const Source source : {Source::Cache, Source::Server}) {
        SCOPED_TRACE(source == Source::Cache ? "from the cache" : "from the server");
        const DocumentSnapshot read = Await(Student().Get(source));
        EXPECT_EQ(read.AllFields(), fields);
        EXPECT_EQ(read.Reference(), Student());
        EXPECT_EQ(read.Text("absent", "Unknown"), "Unknown");
        EXPECT_THROW(std::ignore = read.Text("flag"), Failure);
        EXPECT_THROW(std::ignore = read.Require("absent"), Failure);
    }
}

TEST_P(Documents, EachKindOfWriteDoesItsOwnThing) {
    const DocumentReference student = Student();
    EXPECT_EQ(ErrorOf(student.Update({{"coins", 1}})), ErrorCode::NotFound);

    Await(student.Merge({{"coins", 1}, {"xp", 2}, {"list", Array{1}}}));
    // Merge has created the document, which Update could not do. This takes xp away and adds 2 but
    // not another 1, leaving coins 1 and the list 1, 2.
    Await(student.Update({{"xp", Value::DeleteField()}, {"list", Value::ArrayUnion({1, 2})}}));
    EXPECT_EQ(OnServer(student), (Fields{{"coins", 1}, {"list", Array{1, 2}}}));

    Await(student.Set({{"at", Value::ServerTimestamp()}}));
    EXPECT_TRUE(OnServer(student)->value("at").IsTimestamp());
    EXPECT_EQ(Await(student.Get(Source::Cache)).AllFields(), OnServer(student));

    const DocumentReference empty = History().NewDocument();
    // A document without fields still exists, unlike the deleted one.
    Await(empty.Set({}));
    Await(student.Delete());
    EXPECT_FALSE(Await(student.Get(Source::Cache)).Exists());
    EXPECT_FALSE(Await(student.Get()).Exists());
    EXPECT_TRUE(Await(empty.Get()).Exists());
}

TEST_P(Documents, RefusedWritesFailTheirCallsAndLeaveNoTrace) {
    const DocumentReference classRecord = device.Document("classes/7b");
    Await(classRecord.Get());
    EXPECT_EQ(ErrorOf(classRecord.Merge({{"classCode", "MINE"}})), ErrorCode::PermissionDenied);
    EXPECT_EQ(Await(classRecord.Get(Source::Cache)).Text("classCode"), "CODE7B");

    // What no server would take is not queued either.
    device.proxy.Cut();
    // Offline, a valid write succeeds once it is queued, so InvalidArgument has to come from a
    // check on the device itself. 2 << 20 makes 2,097,152 characters.
    EXPECT_EQ(ErrorOf(Student().Set({{"text", QString(2 << 20, 'x')}})), ErrorCode::InvalidArgument);
    EXPECT_EQ(ErrorOf(Student().Set({{"list", Array{Value::DeleteField()}}})), ErrorCode::InvalidArgument);
    for (const DocumentReference& bad : {History().Document("a/b/c"), History().Document(".."), History().Document(""),
                                         DocumentReference().Collection("a").Document("b")}) {
        SCOPED_TRACE(testing::PrintToString(bad));
        EXPECT_EQ(ErrorOf(bad.Set({})), ErrorCode::InvalidArgument);
        EXPECT_EQ(ErrorOf(bad.Collection("below").Get()), ErrorCode::InvalidArgument);
    }
}

TEST_P(Documents, ListsKeepTheServersOrderInTheCacheAndUnderQueuedWrites) {
    // The last two are in the other order in UTF-16.
    const QStringList ordered{"10", "9", "B", "a", "é", "ｚ", "🙂"};
    // Ids compare as text, so 10 comes before 9. By code point ｚ (FF5A) comes before 🙂 (1F642),
    // but in UTF-16 the emoji starts with D83D and would come first.
    for (const QString id : {"🙂", "a", "9", "é"}) Await(History().Document(id).Set({}));
    EXPECT_THAT(IdsOf(Await(History().Get())), ElementsAre("9", "a", "é", "🙂"));

    device.proxy.Cut();
    for (const QString id : {"ｚ", "B", "10"}) Await(History().Document(id).Set({}));
    EXPECT_EQ(IdsOf(Await(History().Get())), ordered);

    device.proxy.Restore();
    AwaitQueueSent();
    EXPECT_EQ(IdsOf(Await(History().Get(Source::Cache))), ordered);
    EXPECT_EQ(IdsOf(Await(History().Get(Source::Server))), ordered);
}

TEST_P(Documents, ACallIsNotFailedByARefusalFromBeforeItWasMade) {
    device.proxy.Cut();
    device.Restart();
    std::ignore = device.Document("classes/7b").Get();
    // The refusal has to have happened before the next call is made. That call must then wait for
    // a new connection instead of failing with the old error.
    ASSERT_TRUE(ProcessEventsUntil([&] { return device.proxy.RefusedConnections() > 0; }));
    device.proxy.Restore();
    EXPECT_EQ(ErrorOf(Student().Get(Source::Server)), std::nullopt);
}
