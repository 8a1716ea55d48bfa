/*
 * Damages a record at random, at any depth. `Spoiled` drops or rewrites fields, and `SpoiledValue`
 * descends into maps and arrays, handing maps back to `Spoiled`. Every choice is drawn from the
 * caller's generator.
 */
#include "walk/HostileCourse.h"

namespace {

// One value in 9 is replaced outright, and one field in 3 * 9 = 27 is removed.
constexpr int oneFieldIn = 9;

Value Oddity(QRandomGenerator& random, const QStringList& badPictures) {
    const Array oddities{
        nullptr,
        true,
        -1,
        qint64{1} << 40,
        1e300,
        "",
        " ",
        "../a/b",
        "<b>_____</b> _____",
        "السلام عليكم 変数 ตัวแปร 👩‍💻",
        QString(3000, u'W'),
        QString("long words ").repeated(500),
        Array{},
        Array{nullptr, 3, Array{"x"}, Fields{}},
        Array(60, "same"),
        Fields{{"url", 1}},
        QDateTime::fromSecsSinceEpoch(0),
        badPictures[random.bounded(badPictures.size())],
    };
    return oddities[random.bounded(oddities.size())];
}

Value SpoiledValue(const Value& value, QRandomGenerator& random, const QStringList& badPictures) {
    if (random.bounded(oneFieldIn) == 0) return Oddity(random, badPictures);
    if (value.IsMap()) return Spoiled(value.AsMap(), random, badPictures);
    if (value.IsText() && value.AsText().startsWith("http") && random.bounded(2) == 0) {
        return badPictures[random.bounded(badPictures.size())];
    }
    if (!value.IsArray()) return value;
    Array elements;
    // Elements are changed but not removed, so an array that is not replaced as a whole keeps its
    // length.
    for (const Value& element : value.AsArray()) elements << SpoiledValue(element, random, badPictures);
    return elements;
}

}  // namespace

Fields Spoiled(Fields fields, QRandomGenerator& random, const QStringList& badPictures) {
    for (const QString& name : fields.keys()) {
        if (random.bounded(3 * oneFieldIn) == 0) {
            fields.remove(name);
        } else {
            fields[name] = SpoiledValue(fields[name], random, badPictures);
        }
    }
    return fields;
}
