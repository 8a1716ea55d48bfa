/*
 * Reads the course fields that need more than a plain text lookup: a required list, an optional
 * label and the numbered slides.
 */
#include "data/CourseRecords.h"

#include <limits>

#include "platform/Log.h"

QStringList TestListEntry::Items() const {
    // Called just to fail on a missing field or one that is no array; the value itself is dropped.
    std::ignore = snapshot.Require("items").AsArray();
    return snapshot.Texts("items");
}

std::optional<QString> ChapterRecord::Label() const {
    const Value label = snapshot.Get("chapterLabel");
    return label.IsNull() ? std::nullopt : std::optional(label.AsText());
}

QStringList LessonRecord::Slides() const {
    if (!snapshot.Has("slides")) return {};
    const Value slides = snapshot.Get("slides");
    if (!slides.IsMap()) {
        Log::Warning("⚠ Slides field exists but type is unexpected: {0}", slides.TypeName());
        return {};
    }

    // Sorts by number and keeps equal ones, such as "1" and "01". Keys "x", "10" and "2" come out
    // as 2, 10, x, because the largest qint64 outranks every int.
    std::multimap<qint64, QString> byNumber;
    const Fields addresses = slides.AsMap();
    for (const auto& [key, address] : addresses.asKeyValueRange()) {
        if (address.IsNull()) throw Failure("Slide " + key + " has no address");
        bool isNumber = false;
        const int number = key.toInt(&isNumber);
        byNumber.emplace(isNumber ? number : std::numeric_limits<qint64>::max(), address.ToText());
    }
    QStringList ordered;
    for (const auto& [number, address] : byNumber) ordered.append(address);
    return ordered;
}
