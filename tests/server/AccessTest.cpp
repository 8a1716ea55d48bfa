/*
 * Checks which requests the server permits to a stranger, a signed-in student and the teacher.
 * Each test starts a server with the same small set of documents and sends raw requests, mostly as
 * tables of cases that name the expected outcome. The cases of a table share one server, so a
 * write that is allowed changes what the later cases meet, and their order matters. The last tests
 * look at what becomes of requests and listeners when the sign-in of a connection changes.
 */
#include <QJsonDocument>

#include "Steps.h"

namespace {

constexpr bool allowed = true;
constexpr bool refused = false;

struct Case {
    bool isAllowed;
    QJsonObject request;
};

// A registration that awaits approval. Tests file it under the email address as its document ID,
// and the access checks compare the two.
Fields Pending(const QString& email) {
    return {{"studentNumber", "2026000001"}, {"name", "Pat"},     {"email", email},     {"tempPassword", "hash"},
            {"status", "pending"},           {"isActive", false}, {"firstLogin", true}, {"role", "Player"},
            {"createdAt", Timestamp{1}}};
}

class Access : public testing::Test {
protected:
    // Runs after all members are initialised, so the paths and Ada's uid are ready. Ada has two
    // records: a pending one under her address and a live one under her uid. The list "junk" is
    // deliberately no array, and Bo's record carries fields that others must not see.
    Access() {
        server.Import(
            {{"classes/c", {{"classCode", "C"}}},
             {roster + "/pat@x", Pending("pat@x")},
             {roster + "/ada@x", Pending("ada@x")},
             {roster + "/ada@x/chapterProgress/1", {{"progress", 0.0}}},
             {other, {{"email", "bo@x"}, {"name", "Bo"}, {"studentNumber", "2"}, {"isDeleted", true}, {"coins", 5}}},
             {own, {{"email", "ada@x"}, {"name", "Ada"}}},
             {own + "/testHistory/released", {{"score", 1}, {"isReleased", true}}},
             {"questions/q", {{"answer", "a"}, {"testCorrectList", Array{"bo"}}, {"realtimeCorrectList", "junk"}}},
             {"activity_logs/old", {}}});
    }

    /// The cases run in order, and each sees what the earlier ones wrote.
    void Check(RawClient& client, std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            // Only two outcomes pass, so a request that fails for another reason, such as a
            // malformed one, fails the test even where a refusal is expected.
            EXPECT_EQ(client.Outcome(c.request), c.isAllowed ? "ok" : "permission-denied")
                << NameOf(client) << ": " << QJsonDocument(c.request).toJson(QJsonDocument::Compact).toStdString();
        }
    }

    // Tells the clients apart by address, so it needs the fixture's own objects and not copies.
    [[nodiscard]] const char* NameOf(const RawClient& client) {
        if (&client == &ada) return "Ada";
        return &client == &server.Teacher() ? "the teacher" : "a stranger";
    }

    // The order of these members matters: both clients need the running server, and the path of
    // Ada's record needs the uid she gets when she is created.
    TestServer server;
    RawClient stranger{server.Url()};
    Student ada{server, "ada@x"};
    const QString roster = "classes/c/students";
    const QString own = roster + '/' + ada.uid;
    const QString other = roster + "/bo";
};

TEST_F(Access, AnyoneReadsWhatRegistrationNeedsAndStudentsReadTheCourse) {
    // Ordered from the least rights to the most, since the loop below compares the values: a
    // student may read whatever needs Students or less.
    enum Reader { Anyone, Students, Teacher };
    const std::pair<QString, Reader> collections[] = {
        {"classes", Anyone},
        {"admins/t/chapter-content", Anyone},
        {"admins/t/chapter-content/1/lessons", Anyone},
        {"admins/t/chapter-content/1/preTest", Students},
        {"admins/t/chapter-content/1/postTest", Students},
        {"chapters", Students},
        {"chapters/1/lessons", Students},
        {"questions", Students},
        {"gameSessions", Students},
        {"gameSessions/s/participants", Students},
        {own + "/testHistory", Students},
        {own + "/chapterProgress/1/lessonProgress", Students},
        {"gameSessions/s/answers", Teacher},
        {"admins", Teacher},
        {"activity_logs", Teacher},
        {other + "/testHistory", Teacher},
        {roster + "/pat@x/chapterProgress", Teacher},
        {roster + "/{uid}/testHistory", Teacher},
        {"classes/c/notes", Teacher},
        {"questions/q/notes", Teacher},
        {"other", Teacher},
    };
    for (const auto& [path, least] : collections) {
        // Reads the collection and one document in it, each once and as a listener. No document
        // "x" exists, so "ok" means that the read was permitted and not that something was found.
        for (const QJsonObject& request : {List(path), Listen(path), Get(path + "/x"), Listen(path + "/x")}) {
            Check(stranger, {{least <= Anyone, request}});
            Check(ada, {{least <= Students, request}});
            Check(server.Teacher(), {{allowed, request}});
        }
    }
}

TEST_F(Access, OtherPeoplesRecordsShowOnlyTheRosterFields) {
    const Fields pat{{"email", "pat@x"}, {"studentNumber", "2026000001"}, {"firstLogin", true}};
    // Reading a pending record by its exact path shows one field more than listing does:
    // tempPassword.
    Fields patByPath = pat;
    patByPath.insert("tempPassword", "hash");

    for (RawClient* reader : {&stranger, static_cast<RawClient*>(&ada)}) {
        SCOPED_TRACE(NameOf(*reader));
        const ById listed = DocumentsIn(reader->Call(List(roster)));
        EXPECT_EQ(listed["pat@x"], pat);
        EXPECT_EQ(listed["bo"], (Fields{{"email", "bo@x"}, {"studentNumber", "2"}, {"isDeleted", true}}));
        // Ada sees her own record in full within the same listing that cuts the others down, so
        // the fields are chosen for each document and not for the whole reply.
        EXPECT_EQ(listed[ada.uid]->contains("name"), reader == &ada);
        EXPECT_EQ(reader->Get(roster + "/pat@x").fields, patByPath);
        // Bo exists, but a filter on a field the reader may not see has to match nothing. A match
        // would give the hidden value away even with the field left out of the reply.
        EXPECT_TRUE(DocumentsIn(reader->Call(List(roster, {{"name", "Bo"}}))).isEmpty());
        // Listeners get no reduced view of these records; they are refused altogether.
        Check(*reader, {{refused, Listen(roster)}, {refused, Listen(other)}});
    }
    // The stranger can read this field by path, yet cannot search for it. Ada's own pending record
    // holds the same value, and she may read that one in full.
    EXPECT_TRUE(DocumentsIn(stranger.Call(List(roster, {{"tempPassword", "hash"}}))).isEmpty());
    EXPECT_EQ(ada.Get("classes/another/students/" + ada.uid).fields, std::nullopt) << "the lookup tries every class";
}

TEST_F(Access, AnyoneRegistersAndLogsButOverwritesNothing) {
    const QString record = roster + "/cy@x";
    const QString chapter = record + "/chapterProgress/1";
    // The one form in which a stranger may create chapter progress: nothing achieved yet. The same
    // document with a progress of 100 is refused.
    const Fields skeleton{{"progress", 0.0}, {"updatedAt", Timestamp{1}}};
    // 20,000 characters, well formed but too long for a field that a stranger writes, in a
    // registration as in a log entry.
    const Value huge = QString(20'000, 'x');
    // The chapter is refused first because its record does not exist yet, and allowed once the
    // registration is in. The registration itself needs an address that equals its document ID and
    // the status "pending". After that each repeated write is refused, as are merging and
    // deleting. The answer "0_" is what a student's answer ID would look like with an empty uid,
    // and a stranger must not pass for that student.
    Check(stranger, {
                        {refused, Set(chapter, skeleton)},
                        {refused, Set(record, Pending("dee@x"))},
                        {refused, Set(roster + "/cy", Pending("cy"))},
                        {refused, Set(record, {{"email", "cy@x"}, {"status", "active"}})},
                        {refused, Set(record, {{"email", "cy@x"}, {"status", "pending"}, {"name", huge}})},
                        {allowed, Set(record, Pending("cy@x"))},
                        {refused, Set(record, Pending("cy@x"))},
                        {refused, Merge(record, {{"tempPassword", "mine"}})},
                        {refused, Delete(record)},
                        {refused, Set(chapter, {{"progress", 100.0}})},
                        {allowed, Set(chapter, skeleton)},
                        {refused, Set(chapter, skeleton)},
                        {refused, Set(chapter + "/lessonProgress/1", {{"completedLevels", Array{1}}})},
                        {allowed, Set(chapter + "/lessonProgress/1")},
                        {refused, Set(record + "/testHistory/t")},
                        {refused, Set(other + "/chapterProgress/1", skeleton)},
                        {allowed, Set("activity_logs/new", {{"action", "register"}})},
                        {refused, Set("activity_logs/old")},
                        {refused, Delete("activity_logs/old")},
                        {refused, Set("activity_logs/huge", {{"description", huge}})},
                        {refused, Merge("questions/q", {{"testIncorrectList", Array{""}}})},
                        {refused, Set("gameSessions/s/answers/0_")},
                    });
}

TEST_F(Access, StudentOwnsTheirTreeButReleasesNoResult) {
    // Ada may create a result only as not released and cannot release it later, neither with true
    // nor with the string "true". Once a result is released, even its score is closed to her.
    const QString result = own + "/testHistory/pre";
    Check(ada, {
                   {allowed, Update(own, {{"coins", 20}})},
                   {allowed,
                    Merge(own + "/chapterProgress/1/lessonProgress/1", {{"completedLevels", Value::ArrayUnion({1})}})},
                   {allowed, Delete(own + "/chapterProgress/1/lessonProgress/1")},
                   {refused, Set(result, {{"isReleased", true}})},
                   {allowed, Set(result, {{"isReleased", false}})},
                   {refused, Update(result, {{"isReleased", true}})},
                   {refused, Update(result, {{"isReleased", "true"}})},
                   {refused, Update(own + "/testHistory/released", {{"score", 100}})},
                   {refused, Update(other, {{"coins", 0}})},
                   {refused, Delete(other)},
                   {refused, Set(other + "/testHistory/t")},
               });
}

TEST_F(Access, StudentReadsAndDeletesOnlyTheirOwnPendingTree) {
    // Access to this record comes from her email address, as its ID is not her uid. She sees all
    // its fields, including those that others are not shown.
    EXPECT_EQ(ada.Get(roster + "/ada@x").fields, Pending("ada@x"));
    // Owning the pending record gives her reading and deleting but no changes. The chapter is
    // deleted first, while the record above it still exists.
    Check(ada, {
                   {allowed, List(roster + "/ada@x/chapterProgress")},
                   {refused, Update(roster + "/ada@x", {{"name", "Eve"}})},
                   {allowed, Delete(roster + "/ada@x/chapterProgress/1")},
                   {allowed, Delete(roster + "/ada@x")},
                   {refused, Delete(roster + "/pat@x")},
               });
}

TEST_F(Access, StudentAddsOnlyTheirOwnUidToAQuestion) {
    const Value me = ada.uid;
    // Sends both lists in full, as they should be after the write, so the server has to compare
    // them with the stored ones to find out what was added.
    const auto tests = [](const Array& right, const Array& wrong) {
        return Update("questions/q", {{"testCorrectList", right}, {"testIncorrectList", wrong}});
    };
    // The stored list is ["bo"]. A write may append Ada's uid once, in one of the two lists, and
    // must keep the old entries in their order. So ["bo", me, me] is refused while ["bo"] is
    // stored, and allowed as soon as ["bo", me] is. A stored value that is no array counts as
    // empty, which lets the "junk" be replaced. A question that does not exist can be started by
    // merging lists into it, but not by setting it.
    Check(
        ada,
        {
            {refused, tests({"bo", "cy"}, {})},
            {refused, tests({me}, {})},
            {refused, tests({me, "bo"}, {})},
            {refused, tests({"bo", me, me}, {})},
            {refused, tests({"bo", me}, {me})},
            {refused, Update("questions/q", {{"testCorrectList", Array{"bo", me}}, {"answer", "b"}})},
            {refused, Update("questions/q", {{"testCorrectList", Value::DeleteField()}})},
            {refused, Set("questions/q", {{"testCorrectList", Array{"bo", me}}})},
            {refused, Delete("questions/q")},
            {allowed, tests({"bo", me}, {})},
            {allowed, tests({"bo", me, me}, {})},
            {allowed, tests({"bo", me, me}, {me})},
            {allowed, Update("questions/q", {{"realtimeCorrectList", Array{}}, {"realtimeIncorrectList", Array{me}}})},
            {refused, Set("questions/new")},
            {allowed, Merge("questions/new", {{"realtimeCorrectList", Array{me}}, {"realtimeIncorrectList", Array{}}})},
        });
}

TEST_F(Access, StudentWritesOnlyTheirOwnLiveRecords) {
    const QString participant = "gameSessions/s/participants/" + ada.uid;
    // An answer's ID joins a number and the uid with an underscore. Both halves are checked, so
    // "3_bo" and "bo_" with her uid are refused.
    const QString answer = "gameSessions/s/answers/3_" + ada.uid;
    // The uid inside the document must agree with the one in its ID, on later updates too. Writing
    // the same answer twice is allowed, so sending it again does no harm.
    Check(ada, {
                   {allowed, Set(participant, {{"uid", ada.uid}, {"score", 0}})},
                   {allowed, Update(participant, {{"score", 90}})},
                   {refused, Update(participant, {{"uid", "bo"}})},
                   {allowed, Delete(participant)},
                   {refused, Set("gameSessions/s/participants/bo")},
                   {refused, Delete("gameSessions/s/participants/bo")},
                   {allowed, Set(answer, {{"uid", ada.uid}})},
                   {allowed, Set(answer, {{"uid", ada.uid}})},
                   {refused, Set(answer, {{"uid", "bo"}})},
                   {refused, Set("gameSessions/s/answers/3_bo")},
                   {refused, Set("gameSessions/s/answers/bo_" + ada.uid)},
               });
}

TEST_F(Access, EverythingElseIsTheTeachers) {
    for (RawClient* client : {&stranger, static_cast<RawClient*>(&ada)}) {
        for (const char* path :
             {"classes/c", "admins/t/chapter-content/1", "chapters/1", "gameSessions/s", "other/x"}) {
            Check(*client, {{refused, Set(path)}, {refused, Update(path, {})}, {refused, Delete(path)}});
        }
        // These requests are refused whatever they touch: Ada may not even delete her own tree in
        // one go. The last one carries a read and no write, so it is refused for what it reads.
        Check(*client, {
                           {refused, Requests::Export({})},
                           {refused, Requests::DeleteTree(own)},
                           {refused, Requests::SetDisabled("ada@x", true)},
                           {refused, Requests::Apply({.reads = {{DocumentPath::Parse("activity_logs/old"), 0}}})},
                       });
    }
}

TEST_F(Access, RequestsBehindARefusedHelloDoNotRunAsAnybody) {
    for (const QJsonObject& hello :
         {Requests::Hello("stale"), Requests::HelloAsTeacher(""), Requests::HelloAsTeacher("guess")}) {
        SCOPED_TRACE(QJsonDocument(hello).toJson(QJsonDocument::Compact).toStdString());
        // Signs in again before each bad hello, since the one of the round before left the
        // connection without a valid sign-in.
        ada.Call(Requests::Hello(ada.token));
        EXPECT_EQ(ada.Outcome(hello), "unauthenticated");
        // Anyone may write this log entry, even a stranger. That it fails here shows that the
        // connection falls back neither to Ada nor to a visitor who is not signed in.
        EXPECT_EQ(ada.Outcome(Set("activity_logs/new")), "unauthenticated");
    }
}

TEST_F(Access, ListenersEndWithTheSignIn) {
    ada.Call(Listen(own));
    // A hello without a token signs the connection out and keeps it open. The class listened to
    // next is readable by anyone.
    ada.Call(Requests::Hello({}));
    ada.Call(Listen("classes/c"));
    // Written before the class, so a listener that had survived would deliver its event first and
    // the next check would fail.
    server.Set(own, {});
    server.Set("classes/c", {});
    EXPECT_TRUE(DocumentsIn(ada.NextEvent()).contains("c"));
    EXPECT_TRUE(ada.events.isEmpty());
}

}  // namespace
