#include "data/CourseEntries.h"

#include <algorithm>

namespace {

/// The end of the run of digits that starts at `from`.
qsizetype DigitsEnd(QStringView id, qsizetype from) {
    while (from < id.size() && id[from].isDigit()) ++from;
    return from;
}

/// Compares two runs of digits by the number that they write, of any length.
int CompareNumbers(QStringView a, QStringView b) {
    const auto significant = [](QStringView digits) {
        while (digits.size() > 1 && digits.front().digitValue() == 0) digits = digits.sliced(1);
        return digits;
    };
    a = significant(a);
    b = significant(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].digitValue() != b[i].digitValue()) return a[i].digitValue() < b[i].digitValue() ? -1 : 1;
    }
    return 0;
}

/// By numbers' values, and otherwise character by character; 0 where only the way of writing a number differs. Against
/// another character a number stands where "0" does, whatever its script, so that the order stays consistent.
int CompareNumbered(QStringView a, QStringView b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const QChar one = a[i].isDigit() ? u'0' : a[i];
        const QChar other = b[j].isDigit() ? u'0' : b[j];
        if (one != other) return one < other ? -1 : 1;
        if (a[i].isDigit()) {
            const qsizetype aEnd = DigitsEnd(a, i);
            const qsizetype bEnd = DigitsEnd(b, j);
            if (const int order = CompareNumbers(a.sliced(i, aEnd - i), b.sliced(j, bEnd - j)); order != 0) {
                return order;
            }
            i = aEnd;
            j = bEnd;
        } else {
            ++i;
            ++j;
        }
    }
    return (i < a.size()) - (j < b.size());
}

}  // namespace

bool CourseEntries::ComesBefore(QStringView a, QStringView b) {
    const int order = CompareNumbered(a, b);
    return order != 0 ? order < 0 : a < b;
}

Future<QuerySnapshot> CourseEntries::Get(Source source) const {
    const Promise<QuerySnapshot> ordered;
    collection.Get(source).WhenDone([ordered](const Future<QuerySnapshot>& read) {
        try {
            ordered.Resolve(Ordered(read.Result()));
        } catch (...) {
            ordered.Reject(std::current_exception());
        }
    });
    return ordered.GetFuture();
}

QuerySnapshot CourseEntries::Ordered(const QuerySnapshot& entries) {
    QList<DocumentSnapshot> documents = entries.Documents();
    std::ranges::sort(documents, ComesBefore, [](const DocumentSnapshot& entry) { return entry.Id(); });
    return QuerySnapshot(std::move(documents));
}
