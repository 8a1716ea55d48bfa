/*
 * Checks the values, paths, timestamps and writes that travel between app and server as JSON,
 * without a running app or server. Values are written and parsed again and must come back equal,
 * including their type. Writes are sent through the same journey and then applied to a document,
 * so that one test covers both their JSON form and their effect. Bad input is expected to throw,
 * except for timestamps and emails, which report it through their result.
 */
#include <gmock/gmock.h>

#include <limits>

#include "protocol/Email.h"
#include "protocol/Json.h"
#include "protocol/Messages.h"
#include "server_support/ProtocolPrinters.h"
#include "support/Printers.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Values, ComeBackFromJsonInTheTypeTheyWereWrittenIn) {
    using Limits = std::numeric_limits<qint64>;
    // The entries sit where a conversion easily loses something. 2^53 + 1 would become 2^53 if it
    // passed through a double, and 35.0 must not return as the integer 35. The double 2^63 is one
    // above the largest qint64. Maps with keys such as "$timestamp" look like the tags of the
    // format and still have to come back as plain maps.
    const Fields fields{
        {"null", nullptr},
        {"flag", true},
        {"integers", Array{0, -7, Limits::max(), Limits::min(), (qint64(1) << 53) + 1}},
        {"doubles", Array{0.0, 35.0, 33.333332f, 1e18, 9.223372036854775808e18, 1e300, qInf(), -qInf(), qQNaN()}},
        {"texts", QStringList{"", "<\"é\">\n😀", QString(QChar(0))}},
        {"times", Array{Timestamp{1769846400, 1}, Timestamp{-1, 500'000'000}, Timestamp{-62'135'596'800}}},
        {"maps", Array{Fields{}, Fields{{"$timestamp", "no time"}}, Fields{{"$map", Fields{{"$delete", true}}}}}},
    };
    // NaN is among the doubles, so this holds only if Value's comparison treats NaN as equal to
    // itself.
    EXPECT_EQ(Json::ParseFields(Json::SerializeFields(fields)), fields);
    EXPECT_NE(Value(35), Value(35.0));
}

TEST(Values, ReadAsAnotherTypeThrow) {
    EXPECT_THAT([] { (void)Value("3").AsInteger(); }, ThrowsMessage<WrongType>("Expected an integer but found a text"));
    EXPECT_THROW((void)Value().AsText(), WrongType);
    EXPECT_THROW((void)Value(3.0).AsInteger(), WrongType);
    // 2^31 is 2147483648, one more than an int can hold, although it is a valid integer value.
    EXPECT_THROW((void)Value(qint64(1) << 31).AsInt(), WrongType);
    // Reading goes one way: an integer may be read as a double, but 3.0 above may not be read as
    // an integer.
    EXPECT_EQ(Value(3).AsDouble(), 3.0);
}

TEST(Values, BadJsonSaysWhereItIsBad) {
    // Syntax errors name the line, and wrong content names the path of fields and elements down to
    // it. February 30 has the right form but is no date, and 21 arrays within each other exceed
    // the allowed depth.
    const std::pair<QByteArray, const char*> cases[] = {
        {"{\n \"a\": 1,\n \"b\": }", "line 3"},
        {R"({"a": [1, {"b": {"$timestamp": "2026-02-30T08:00:00Z"}}]})",
         R"(field "a": element 1: field "b": $timestamp)"},
        {R"({"a": {"$delete": true}})", "$delete is not allowed"},
        {"{\"a\":" + QByteArray(21, '[') + QByteArray(21, ']') + "}", "nested too deeply"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text.left(80).toStdString());
        EXPECT_THAT([&] { (void)Json::ParseFields(text); }, ThrowsMessage<ProtocolError>(HasSubstr(message)));
    }
}

TEST(Timestamps, ReadOffsetsAndDecimals) {
    EXPECT_EQ(Timestamp::Parse("2026-01-31T16:00:00.25+08:00")->ToIso(), "2026-01-31T08:00:00.250Z");
    // Seconds round down and the fraction is never negative: one millisecond before the epoch is
    // second -1 plus 999 million nanoseconds.
    EXPECT_EQ(Timestamp::FromDateTime(QDateTime::fromMSecsSinceEpoch(-1)), (Timestamp{-1, 999'000'000}));
    // Refused are a missing time, a missing offset and hour 24. The last one reads well, but its
    // offset moves it an hour before year 1.
    for (const char* bad :
         {"", "2026-01-31", "2026-01-31T08:00:00", "2026-01-31T24:00:00Z", "0001-01-01T00:00:00+01:00"}) {
        EXPECT_FALSE(Timestamp::Parse(bad)) << bad;
    }
}

TEST(Paths, RefuseBadSegments) {
    const CollectionPath classes("classes");
    EXPECT_EQ(classes.Document("7b").Collection("students").Document("a@b.c").Parent().Text(), "classes/7b/students");
    // The list includes half of a surrogate pair and a segment of 257 letters.
    QStringList bad{"", ".", "..", "a/b", QString(QChar(0xd800)), QString(257, u'é')};
    // Controls, and what does not show or turns the text around.
    for (const char16_t invisible : {0x00, 0x0a, 0x1f, 0x7f, 0x80, 0x85, 0x9f, 0x200b, 0x200f, 0x2028, 0x2029, 0x202a,
                                     0x202e, 0x2066, 0x2069, 0xfeff})
        bad.append(QString("a") + QChar(invisible) + 'b');
    // These characters lie next to or near the refused ranges, such as U+200A just before U+200B,
    // so a range drawn too wide fails here.
    EXPECT_NO_THROW((void)classes.Document("\u00a0\u00e9\u200a\u2010\u2030\u2065\u206a\ufefe"));
    for (const QString& segment : bad) {
        EXPECT_THROW((void)classes.Document(segment), ProtocolError) << segment;
        // Parsing must refuse what building refuses. "classes/a/b" fails because three segments
        // name a collection, not a document.
        EXPECT_THROW((void)DocumentPath::Parse("classes/" + segment), ProtocolError) << segment;
    }
    EXPECT_THROW((void)CollectionPath::Parse(""), ProtocolError);
    EXPECT_THROW((void)CollectionPath::Parse("classes/7b"), ProtocolError);
}

TEST(Writes, ApplyAfterTravelling) {
    const Timestamp now{100};
    const Fields before{{"kept", 1}, {"gone", 2}, {"list", Array{1, 2}}};
    // The write goes to JSON and back before it is applied, and `now` stands in for the server's
    // clock.
    const auto apply = [&](Write::Kind kind, const std::optional<Fields>& document) {
        const Write write{kind, DocumentPath::Parse("a/b"),
                          Fields{{"gone", Value::DeleteField()},
                                 {"at", Value::ServerTimestamp()},
                                 {"list", Value::ArrayUnion({2, 3, 3})}}};
        return Write::FromJson(write.ToJson()).ApplyTo(document, now);
    };
    // The union adds 2 and 3 once each, although 3 is given twice. On the stored list {1, 2} it
    // adds just 3. The field marked for deletion appears in neither result.
    const Fields fresh{{"at", now}, {"list", Array{2, 3}}};
    const Fields merged{{"kept", 1}, {"at", now}, {"list", Array{1, 2, 3}}};

    EXPECT_EQ(apply(Write::Kind::Set, before), fresh);
    EXPECT_EQ(apply(Write::Kind::Merge, before), merged);
    EXPECT_EQ(apply(Write::Kind::Merge, std::nullopt), fresh);
    EXPECT_EQ(apply(Write::Kind::Update, before), merged);
    // Update needs an existing document, while Merge creates one.
    EXPECT_THROW(apply(Write::Kind::Update, std::nullopt), ProtocolError);
    EXPECT_EQ(apply(Write::Kind::Delete, before), std::nullopt);
}

// The server applies these to what it holds, so that changes of two devices that did not know of each other both count.
TEST(Writes, ChangeWhatIsStoredByAnAmountOrOnlyUpwards) {
    const int most = std::numeric_limits<int>::max();
    // An increment counts null or a text as 0, yields an integer, and stays between 0 and the
    // largest int. Five billion is first brought down to that limit, so adding -1 gives `most -
    // 1`. A maximum keeps the stored value and its type unless the new one is larger, and turns
    // null with 0 into 0.0.
    const struct {
        Value stored;
        Value change;
        Value after;
    } cases[] = {
        {70, Value::Increment(50), 120},
        {Value(), Value::Increment(20), 20},
        {"seventy", Value::Increment(20), 20},
        {35.0, Value::Increment(-10), 25},
        {5, Value::Increment(-10), 0},
        {most - 5, Value::Increment(20), most},
        {qint64{5'000'000'000}, Value::Increment(-1), most - 1},
        {45.0, Value::Maximum(35), 45.0},
        {35.0, Value::Maximum(45.5), 45.5},
        {Value(), Value::Maximum(0), 0.0},
        {50, Value::Maximum(12.5), 50},
    };
    for (const auto& [stored, change, after] : cases) {
        const Write write{Write::Kind::Update, DocumentPath::Parse("a/b"), {{"n", change}}};
        EXPECT_EQ(Write::FromJson(write.ToJson()).ApplyTo(Fields{{"n", stored}}, Timestamp{1})->value("n"), after)
            << stored << " " << Json::Serialize(write.ToJson()).toStdString();
    }
}

TEST(Writes, ThatAreMadeOnceForANoteChangeNothingOnceTheNoteIsThere) {
    const Value bonus = Fields{{"lessonId", "hello"}};
    // The last argument names the union that guards the whole write. On `unpaid` the bonus is new,
    // so 20 coins become 70. On `paid` the union adds nothing, so the increment is skipped too and
    // the coins stay at 70 instead of reaching 120.
    const Write pay{Write::Kind::Update, DocumentPath::Parse("a/b"),
                    Fields{{"coins", Value::Increment(50)}, {"bonuses", Value::ArrayUnion({bonus})}}, "bonuses"};
    const Write travelled = Write::FromJson(pay.ToJson());
    const Fields unpaid{{"coins", 20}, {"bonuses", Array{Fields{{"lessonId", "loops"}}}}};
    const Fields paid{{"coins", 70}, {"bonuses", Array{Fields{{"lessonId", "loops"}}, bonus}}};
    EXPECT_EQ(travelled.ApplyTo(unpaid, Timestamp{1}), paid);
    EXPECT_EQ(travelled.ApplyTo(paid, Timestamp{1}), paid);

    QJsonObject unknownField = pay.ToJson();
    // The guard has to name a field that holds a union, and "coins" holds an increment.
    unknownField["onlyIfUnionAdds"] = "coins";
    const auto plain = [](const char* tag, const QJsonValue& content) {
        return QJsonObject{
            {"kind", "merge"}, {"path", "a/b"}, {"fields", QJsonObject{{"n", QJsonObject{{tag, content}}}}}};
    };
    const QJsonObject increment = plain("$increment", 1.5);
    const QJsonObject maximum = plain("$maximum", "high");
    // This accepted write shows that the helper's form is valid, so the two refusals below come
    // from the fraction and the text.
    EXPECT_NO_THROW((void)Write::FromJson(plain("$increment", -3)));
    for (const QJsonObject& refused : {unknownField, increment, maximum}) {
        EXPECT_THROW((void)Write::FromJson(refused), ProtocolError) << Json::Serialize(refused).toStdString();
    }
}

TEST(Emails, AreOneBareAddress) {
    // Letters outside ASCII and a domain without a dot are accepted.
    for (const char* good : {"ada@example.org", "a.b+c@school", "zoë@école.fr"})
        EXPECT_TRUE(IsEmailAddress(good)) << good;
    for (const char* bad : {"", "ada", "@x", "a@", "a@b@c", "a b@c", "Ada <a@b.c>", "a@b.c\n", "a..b@c", "a@b,c@d"}) {
        EXPECT_FALSE(IsEmailAddress(bad)) << bad;
    }
}
