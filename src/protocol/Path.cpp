/*
 * Checks the texts of paths and builds paths from them. `Check` tests a whole text and `Append`
 * only the new segment and the total length, and both give a `Checked`, from which the path types
 * are constructed. The two `Parse` functions then use `NamesDocument` to tell a document from a
 * collection.
 */
#include "protocol/Path.h"

#include <QRandomGenerator>
#include <algorithm>
#include <ostream>

#include "protocol/ProtocolError.h"

namespace {

// Both limits count UTF-8 bytes, not characters.
constexpr qsizetype maxSegmentBytes = 512;
constexpr qsizetype maxPathBytes = 2048;

bool FitsBytes(QStringView text, qsizetype limit) {
    // A UTF-16 unit takes at most three bytes, so short texts need no conversion.
    return text.size() * 3 <= limit || (text.size() <= limit && text.toUtf8().size() <= limit);
}

void CheckSegment(QStringView segment) {
    if (!Path::IsValidSegment(segment)) {
        throw ProtocolError::Invalid(QString("\"%1\" cannot be a segment of a path").arg(segment.left(80)));
    }
}

void CheckLength(const QString& path) {
    if (!FitsBytes(path, maxPathBytes)) throw ProtocolError::Invalid("The path is too long");
}

/// C0, DEL, C1, and the characters that do not show or that turn the text around (zero widths, the byte order mark,
/// line and paragraph separators, and the marks, embeddings and isolates of direction): a name with one would pass for
/// another.
bool IsInvisible(QChar c) {
    const char16_t u = c.unicode();
    return u < u' ' || (u >= 0x7f && u <= 0x9f) || u == 0xfeff || u == 0x2028 || u == 0x2029 ||
           (u >= 0x200b && u <= 0x200f) || (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069);
}

}  // namespace

// Refusing empty segments also rules out doubled, leading and trailing slashes in `Check`.
// `isValidUtf16` refuses lone surrogates, which have no UTF-8 form.
bool Path::IsValidSegment(QStringView segment) {
    return !segment.isEmpty() && segment != u"." && segment != u".." && FitsBytes(segment, maxSegmentBytes) &&
           segment.isValidUtf16() &&
           std::none_of(segment.begin(), segment.end(), [](QChar c) { return c == u'/' || IsInvisible(c); });
}

Path::Checked Path::Check(const QString& text) {
    CheckLength(text);
    for (const QStringView segment : QStringView(text).tokenize(u'/')) CheckSegment(segment);
    return {text};
}

Path::Checked Path::Append(const QString& parent, const QString& segment) {
    CheckSegment(segment);
    const QString text = parent.isEmpty() ? segment : parent + '/' + segment;
    CheckLength(text);
    return {text};
}

std::ostream& operator<<(std::ostream& out, const Path& path) {
    return out << path.text.toStdString();
}

CollectionPath CollectionPath::Parse(const QString& text) {
    Checked checked = Check(text);
    if (NamesDocument(text)) throw ProtocolError::Invalid(text + " is a document, not a collection");
    return CollectionPath(std::move(checked));
}

DocumentPath CollectionPath::Document(const QString& id) const {
    return DocumentPath(Append(Text(), id));
}

DocumentPath CollectionPath::NewDocument() const {
    return Document(RandomId());
}

DocumentPath DocumentPath::Parse(const QString& text) {
    Checked checked = Check(text);
    if (!NamesDocument(text)) throw ProtocolError::Invalid(text + " is a collection, not a document");
    return DocumentPath(std::move(checked));
}

CollectionPath DocumentPath::Collection(const QString& id) const {
    return CollectionPath(Append(Text(), id));
}

CollectionPath DocumentPath::Parent() const {
    // A part of a checked path needs no second check. This relies on a document's path having a
    // slash ahead of its id: "a/b" gives "a".
    return CollectionPath(Checked{Text().first(Text().lastIndexOf('/'))});
}

// Twenty draws from 62 characters give about 119 random bits, so `NewDocument` can use an id
// without looking whether it is taken.
QString RandomId() {
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    quint32 draws[20];
    QRandomGenerator::system()->fillRange(draws);
    QString id;
    for (const quint32 draw : draws) id += QLatin1Char(alphabet[draw % alphabet.size()]);
    return id;
}
