/*
 * Checks that ids sort by the value of the numbers in them, so that "ch-9" comes before "ch-10",
 * with ties such as "ch-01" and "ch-1" settled by text. One list has a number too long for 64
 * bits.
 */
#include "data/CourseEntries.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

TEST(CourseEntries, NumbersInIdsCompareByValueAndTiesByText) {
    // Each list is in course order.
    const QList<QStringList> orders{
        {"ch-1", "ch-2", "ch-9", "ch-10", "ch-11", "ch-100"},
        {"unit-1", "unit-2b", "unit-10a", "unit-10b", "unit-x"},
        {"1-9", "2-1", "2-10", "10-1"},
        {"ch-01", "ch-1", "ch-001b", "ch-2"},
        {"week 2 lesson 3", "week 2 lesson 12", "week 12 lesson 1"},
        {"a99999999999999999999", "a100000000000000000000"},
        {"ch-١", "ch-2", "ch-٣"},  // Arabic-Indic digits are numbers too.
        {"ch", "ch-1", "cha", "intro"},
    };
    for (const QStringList& order : orders) {
        // The reversed start forces the comparison to move entries, which an already sorted list
        // would not.
        for (const QStringList& start : {order, QStringList(order.rbegin(), order.rend())}) {
            QStringList sorted = start;
            std::ranges::sort(sorted, CourseEntries::ComesBefore);
            EXPECT_EQ(sorted, order);
        }
        // std::ranges::sort requires a strict order, in which nothing comes before itself.
        for (const QString& id : order) EXPECT_FALSE(CourseEntries::ComesBefore(id, id)) << id.toStdString();
    }
}

}  // namespace
