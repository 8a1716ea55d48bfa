/*
 * Keeps a list of JSON objects in one note, as an object with the list under its key. Nothing is
 * cached: each change reads the whole list, alters it in memory and writes it back through Keep.
 * Since all reading goes through ReadAndMend, even a lookup may move a damaged note aside and
 * write a new one.
 */
#include "platform/NoteFile.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "platform/Format.h"
#include "platform/Log.h"

namespace {

/// The objects that can be read whole in the list of a file that cannot be: those that stand before a cut, or on
/// either side of a few damaged bytes.
QList<QJsonObject> Salvage(const QByteArray& text, const QString& key) {
    QList<QJsonObject> entries;
    const qsizetype list = text.indexOf(u'"' + key.toUtf8() + u'"');
    if (list < 0) return entries;
    int depth = 0;
    bool isInText = false;
    qsizetype start = -1;
    // Tracks strings and brace depth by hand, since the text as a whole may not parse. In
    // [{"a":1},{"b":2 the first object closes at depth 0 and is kept, while the second never
    // closes and is dropped. Without a '[' the scan would start at 0, which ends the loop at once.
    for (qsizetype at = text.indexOf('[', list) + 1; at > 0 && at < text.size(); ++at) {
        const char c = text[at];
        if (isInText) {
            // Steps over the escaped character, so that \" does not end the string.
            if (c == '\\') ++at;
            if (c == '"') isInText = false;
        } else if (c == '"') {
            isInText = true;
        } else if (c == '{') {
            if (depth++ == 0) start = at;
        } else if (c == '}' && depth > 0 && --depth == 0) {
            const QJsonDocument entry = QJsonDocument::fromJson(text.sliced(start, at + 1 - start));
            if (entry.isObject()) entries << entry.object();
        }
    }
    return entries;
}

}  // namespace

NoteFile::NoteFile(NoteFolder& folder, QString name, QString key)
    : folder(folder), name(std::move(name)), key(std::move(key)) {}

QList<QJsonObject> NoteFile::ReadAndMend() const {
    const std::optional<QByteArray> text = folder.Read(name);
    if (!text) return {};
    const QJsonDocument document = QJsonDocument::fromJson(*text);
    const QJsonValue list = document.object().value(key);
    QList<QJsonObject> entries;
    for (const QJsonValue& entry : list.toArray()) {
        if (entry.isObject()) entries << entry.toObject();
    }
    // An item that is not an object counts as damage too: [{},3] yields one entry out of two.
    if (list.isArray() && entries.size() == list.toArray().size()) return entries;

    if (!list.isArray()) entries = Salvage(*text, key);
    // PutAside does its move inside this call, and that must come before Keep, which writes under
    // the old name.
    Log::Error("{0} was damaged; it is kept as {1}, and {2} of its entries are read", name,
               folder.Path() + u'/' + PutAside(), entries.size());
    Keep(entries);
    return entries;
}

bool NoteFile::Keep(const QList<QJsonObject>& entries) const {
    QJsonArray list;
    for (const QJsonObject& entry : entries) list.append(entry);
    return folder.Write(name, QJsonDocument(QJsonObject{{key, list}}).toJson(QJsonDocument::Compact));
}

void NoteFile::Remove(const std::function<bool(const QJsonObject&)>& isGone) const {
    QList<QJsonObject> entries = ReadAndMend();
    if (entries.removeIf(isGone) > 0) Keep(entries);
}

std::optional<QJsonObject> NoteFile::EntryWith(const QString& field, const QString& value) const {
    for (const QJsonObject& entry : ReadAndMend()) {
        if (entry[field].toString() == value) return entry;
    }
    return std::nullopt;
}

bool NoteFile::Put(const QString& field, const QJsonObject& entry) const {
    QList<QJsonObject> entries = ReadAndMend();
    // The new entry goes to the end of the list, not to the place of the old one.
    entries.removeIf([&](const QJsonObject& kept) { return kept[field] == entry[field]; });
    return Keep(entries << entry);
}

void NoteFile::RemoveWith(const QString& field, const QString& value) const {
    Remove([&](const QJsonObject& entry) { return entry[field].toString() == value; });
}

QString NoteFile::PutAside() const {
    QString aside = name + ".damaged";
    // Moving a note replaces its target, so a free name is sought first: x.damaged, then
    // x.damaged-2, x.damaged-3.
    for (int number = 2; folder.Read(aside); ++number) aside = Format("{0}.damaged-{1}", name, number);
    folder.Move(name, aside);
    return aside;
}
