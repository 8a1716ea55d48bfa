#pragma once

#include <QList>
#include <QRandomGenerator>

/// From the last place to the first: for options and a test's questions, with a generator of their own.
template <class T>
void ShuffleList(QList<T>& list, QRandomGenerator generator) {
    for (int left = static_cast<int>(list.size()); left > 1; --left)
        list.swapItemsAt(generator.bounded(left), left - 1);
}

/// From the first place to the last: for matching answers and word banks, with the app-wide generator.
template <class T>
void ShuffleForward(QList<T>& list, QRandomGenerator& generator) {
    const int count = static_cast<int>(list.size());
    for (int place = 0; place < count; ++place) list.swapItemsAt(place, generator.bounded(place, count));
}
