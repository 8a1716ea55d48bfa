// Changing bytes seldom leaves valid JSON, so most mutations swap whole values inside one message instead.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

// Grows the buffer to maxSize first, because libFuzzer mutates in place and may lengthen the data
// up to that limit. Only the first size bytes count as input, and the returned length cuts off the
// rest. Input longer than maxSize loses its tail.
QByteArray MutateBytes(QByteArray bytes, qsizetype maxSize) {
    const qsizetype size = std::min(bytes.size(), maxSize);
    bytes.resize(maxSize);
    return bytes.first(qsizetype(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(bytes.data()), size, maxSize)));
}

// Replaces parts of a message with values and keys collected from the whole script, or with the
// fixed edge cases that both lists start with. Because of those, Pick never meets an empty pool
// here. Collect has to run before Mutate for the script's own values to take part.
class ValueMutator {
public:
    explicit ValueMutator(QRandomGenerator& random) : random(random) {}

    /// Adds a value, and everything inside it, to those that may be swapped in.
    void Collect(const QJsonValue& value) {
        donors.append(value);
        // A value that is not an array or object converts to an empty one, so the recursion ends
        // there. Duplicates are kept, which makes frequent values likelier picks.
        for (const QJsonValue inner : value.toArray()) Collect(inner);
        for (const QJsonValue inner : value.toObject()) Collect(inner);
        keys += value.toObject().keys();
    }

    QJsonObject Mutate(QJsonObject object) {
        // A key from the pool may be missing in this object. Removing it then changes nothing,
        // while the other branch gets an undefined value and so inserts a donor.
        const QString key = object.isEmpty() || OneIn(6) ? Pick(keys) : Pick(object.keys());
        if (OneIn(10)) {
            object.remove(key);
        } else {
            object.insert(key, Mutate(object.value(key)));
        }
        return object;
    }

private:
    QJsonValue Mutate(const QJsonValue& value) {
        if (value.isUndefined() || OneIn(5)) return Pick(donors);
        if (value.isObject()) return Mutate(value.toObject());
        // The upper bound is exclusive, so 5 becomes a number from 3 to 7 and may stay 5.
        if (value.isDouble()) return value.toDouble() + random.bounded(-2, 3);
        if (value.isString()) {
            // Changes one segment of a path and keeps the others: "a/b" may become "a/other".
            // Splitting gives at least one segment, even for an empty string. A donor that is not
            // a string reads as empty here, and so empties the segment.
            QStringList segments = value.toString().split('/');
            QString& segment = segments[random.bounded(segments.size())];
            segment = OneIn(2) ? Pick(Pick(donors).toString().split('/')) : QString(MutateBytes(segment.toUtf8(), 64));
            return segments.join('/');
        }
        // Null and booleans get here too. They convert to an empty array, so true becomes an array
        // with one donor in it.
        QJsonArray array = value.toArray();
        if (array.isEmpty() || OneIn(4)) return array << Pick(donors);
        // Refers into the array, so assigning to it changes the array that is returned.
        QJsonValueRef element = array[random.bounded(array.size())];
        element = Mutate(element);
        return array;
    }

    bool OneIn(int n) { return random.bounded(n) == 0; }
    template <class T>
    T Pick(const QList<T>& from) {
        return from[random.bounded(from.size())];
    }

    QRandomGenerator& random;
    QStringList keys{"$timestamp", "$double", "$map",  "$arrayUnion", "$increment",     "$maximum",
                     "$delete",    "where",   "lease", "isReleased",  "onlyIfUnionAdds"};
    QList<QJsonValue> donors{QJsonValue::Null,
                             true,
                             -1,
                             0.5,
                             1e19,
                             std::numeric_limits<qint64>::max(),
                             "",
                             "..",
                             "other",
                             QString(QChar(0)),
                             QString(QChar(0xd800)),
                             "9999-12-31T23:59:59-23:59",
                             QJsonArray(),
                             QJsonObject()};
};

// Each line is one sender letter followed by a JSON object, hence mid(1). Values are collected
// from all lines, so that they can move from one message to another. A line that does not parse
// counts as an empty object.
QByteArray MutateOneMessage(const QByteArray& script, QRandomGenerator& random) {
    QByteArrayList lines = script.split('\n');
    ValueMutator mutator(random);
    for (const QByteArray& line : lines) mutator.Collect(QJsonDocument::fromJson(line.mid(1)).object());

    const qsizetype chosen = random.bounded(lines.size());
    const QJsonObject message = mutator.Mutate(QJsonDocument::fromJson(lines[chosen].mid(1)).object());
    const QByteArray sender = random.bounded(4) == 0 ? QByteArray(1, "tsa"[random.bounded(3)]) : lines[chosen].left(1);
    if (random.bounded(4) == 0) lines.insert(chosen, QByteArray(lines[random.bounded(lines.size())]));
    lines[chosen] = sender + QJsonDocument(message).toJson(QJsonDocument::Compact);
    return lines.join('\n');
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    QRandomGenerator random(seed);
    // One call in four changes bytes anywhere in the script, line breaks and sender letters
    // included.
    if (random.bounded(4) == 0) return LLVMFuzzerMutate(data, size, maxSize);
    const QByteArray script(reinterpret_cast<char*>(data), qsizetype(size));
    // The buffer holds maxSize bytes at most, so a longer result is cut, possibly in the middle of
    // its last message.
    const QByteArray mutated = MutateOneMessage(script, random).left(qsizetype(maxSize));
    std::ranges::copy(mutated, data);
    return mutated.size();
}
