/*
 * Checks the search for a student through the classes. A lookup is begun once and then asked
 * repeatedly for the next enrolment, going on where it stopped. With the line cut, the way of
 * fetching decides whether a failed read ends the search.
 */
#include "data/StudentLookup.h"

#include "DataTest.h"

namespace {

class Lookup : public DataTest {
protected:
    // Class a does not have the student, class b has her with full details, and class c has her in
    // a record without fields.
    Lookup() {
        server.Set("classes/a", {{"classCode", "A"}});
        server.Set("classes/b", {{"classCode", "B"}, {"createdBy", "teacher"}});
        server.Set("classes/b/students/" + uid, {{"name", "Ada"}});
        server.Set("classes/c", {});
        server.Set("classes/c/students/" + uid, {});
    }
};

}  // namespace

TEST_F(Lookup, GoesThroughTheClassesInOrderAndNoFurtherThanAsked) {
    QStringList searched;
    const auto note = [&](const QString& id) { searched << id; };
    const auto described = [](const std::optional<Enrolment>& found) {
        return found ? Format("{0}|{1}|{2}", found->ClassCode(), found->AdminId(), found->Name()) : "none";
    };
    StudentLookup lookup = Await(StudentLookup::Begin(AccountStore(store), uid));
    EXPECT_EQ(lookup.ClassCount(), 3);
    EXPECT_EQ(described(Await(lookup.Next(note))), "B|teacher|Ada");
    // The search stopped at the match in b; c is not looked at until the next call.
    EXPECT_THAT(searched, testing::ElementsAre("a", "b"));
    // Missing texts become "Unknown", while a missing creator stays empty.
    EXPECT_EQ(described(Await(lookup.Next())), "Unknown||Unknown");
    EXPECT_EQ(described(Await(lookup.Next())), "none");
}

TEST_F(Lookup, AFailedReadEndsItUnlessTheFetchAbsorbsFailures) {
    // Caches the class list and the student's record in b but not the lookup in a, so the searches
    // below differ in how they take the failure at a.
    Await(store.Collection("classes").Get());
    Await(device.Document("classes/b/students/" + uid).Get());
    device.proxy.Cut();

    EXPECT_THROW(Await(FindStudent(AccountStore(store), uid)), StoreFailure) << "class a is not in the cache";
    EXPECT_EQ(Await(FindStudent(AccountStore(store), uid, CacheFirstFetch::ForProfile(device.network)))->Name(), "Ada");
    EXPECT_FALSE(Await(FindStudent(AccountStore(store), uid, ServerOnlyReads{})));
    EXPECT_FALSE(Await(FindStudent(AccountStore(store), ""))) << "nobody signed in, nothing read";
}
