#pragma once

#include <QHash>
#include <QRandomGenerator>

/// How a chapter that has no card picture yet gets one.
enum class PictureChoice {
    LowestFree,  ///< At random once all are taken.
    AtRandom,
};

/// The index of the chapter's picture among `count` of them. A new choice is entered in `topicImageMap`.
[[nodiscard]] inline int PictureIndexFor(QHash<QString, int>& topicImageMap, const QString& globalChapterId, int count,
                                         PictureChoice choice, QRandomGenerator& random) {
    if (topicImageMap.contains(globalChapterId)) return topicImageMap[globalChapterId];
    const QList<int> taken = topicImageMap.values();
    int index = 0;
    while (taken.contains(index)) ++index;
    if (choice == PictureChoice::AtRandom || index >= count) index = random.bounded(count);
    topicImageMap.insert(globalChapterId, index);
    return index;
}
