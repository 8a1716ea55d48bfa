#pragma once

#include "course/common/ChapterPictures.h"
#include "course/common/ClassContext.h"
#include "course/common/ReplaceableLoad.h"
#include "engine/elements/Controls.h"
#include "platform/Random.h"

/// The chapter behind a card.
struct ListedChapter {
    QString adminChapterId;
    QString globalChapterId;
    QString title;
};

/// One card for each chapter of the student's teacher, loaded behind the overlay.
class ChapterList : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        RandomSource& random;
    };

    /// What sets the hub's list and the topics screen's apart.
    struct Variant {
        CacheFirstFetch fetch;
        /// The card's child that shows its picture.
        QString pictureName;
        PictureChoice pictureChoice;
        /// Gives a new card its click action, and whatever else the screen shows on it.
        std::function<void(Button, const ListedChapter&)> finishCard;
        /// Otherwise Cancel is offered, but the load goes on.
        bool heedsCancel = false;
        /// The overlay follows after the current step instead of at once.
        bool postsUpdates = false;
        bool announcesEachChapter = false;
        QString failureStatus;
    };

    REFERENCE(ClassContext, context)
    TEMPLATE(topicTemplate)
    ELEMENT(Panel, topicsContent)
    /// Shown when a load has ended without a card.
    ELEMENT(Panel, emptyNote)
    SETTING(QList<QUrl>, topicTextures)

    /// Replaces the cards, and a load that is still running. It does not fail.
    Future<> LoadTopicsFromStore(Variant variant);
    void Clear();

private:
    class Overlay;

    Task<> Load(Variant variant);
    Task<> ListChapters(Variant variant, Overlay overlay);
    void AddCard(const Variant& variant, const ListedChapter& chapter);

    Wired<Needs> needs{this};
    ReplaceableLoad load{this};
    bool hasCards = false;
};
