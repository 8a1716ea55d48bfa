/*
 * Fills a panel with a card for each chapter that can be read, while an overlay reports how far
 * the load has come. LoadTopicsFromStore hands Load to the ReplaceableLoad, so a new load stops
 * the one before it. Load clears the old cards, lets ListChapters do the reading, then hides the
 * overlay and decides about the empty note. ListChapters has to resolve the student's class first,
 * since the chapter paths are built from it, and then reads one chapter after another, passing
 * each to AddCard.
 */
#include "course/common/ChapterList.h"

#include "data/CourseRecords.h"
#include "data/Paths.h"
#include "data/SceneData.h"
#include "engine/elements/RawImage.h"
#include "platform/Log.h"
#include "shell/services/LoadingScope.h"

/// The loading overlay as one load drives it. It goes with the last copy, and so after the last posted update.
class ChapterList::Overlay {
public:
    /// With a `postTo`, updates wait in that object's event queue, and are dropped with it.
    explicit Overlay(QObject* postTo) : postTo(postTo) {}

    // The status is captured by value, because a posted update runs after the caller's string may
    // be gone.
    void SetStatus(const QString& status) const {
        Update([status](const LoadingScope& scope) { scope.SetStatus(status); });
    }
    void ShowBar() const { Update(&LoadingScope::EnableSpinnerAndSlider); }
    void SetProgress(float progress, const QString& status) const {
        Update([progress, status](const LoadingScope& scope) { scope.SetProgress(progress, status); });
    }
    void Hide() const { Update(&LoadingScope::Hide); }

private:
    // Posted updates reach the same object in the order they were made, so the Hide that ends a
    // load cannot overtake an earlier progress update. Each one carries its own share of the scope
    // and does not depend on this Overlay still existing.
    void Update(std::function<void(const LoadingScope&)> update) const {
        if (!postTo) return update(*scope);
        QMetaObject::invokeMethod(
            postTo, [scope = scope, update = std::move(update)] { update(*scope); }, Qt::QueuedConnection);
    }

    QObject* postTo;
    std::shared_ptr<LoadingScope> scope = std::make_shared<LoadingScope>(LoadingScope::Look::Spinner);
};

Future<> ChapterList::LoadTopicsFromStore(Variant variant) {
    return load.Start(Load(std::move(variant)));
}

// Does not stop a running load. Cards that such a load adds afterwards set hasCards again.
void ChapterList::Clear() {
    topicsContent.DestroyChildren();
    hasCards = false;
    emptyNote.Hide();
}

Task<> ChapterList::Load(Variant variant) {
    Clear();
    const Overlay overlay(variant.postsUpdates ? this : nullptr);
    try {
        co_await ListChapters(variant, overlay);
    } catch (const Failure& failure) {
        Log::Error("Error loading topics: {0}", failure.what());
        if (!variant.failureStatus.isEmpty()) overlay.SetStatus(variant.failureStatus);
    }
    overlay.Hide();
    // Reached after a cancel, a missing class or a failure too. If reading fails after two cards,
    // those two stay and the note remains hidden.
    emptyNote.SetActive(!hasCards);
}

Task<> ChapterList::ListChapters(Variant variant, Overlay overlay) {
    // Asked again after each wait, since the user can press Cancel while the load is suspended.
    // For a variant that does not heed Cancel it is false throughout.
    const auto isCancelled = [&variant](const char* line) {
        const bool cancelled = variant.heedsCancel && LoadingScope::IsCancellationRequested();
        if (cancelled) Log::Info(line);
        return cancelled;
    };

    // The teacher's id is looked at only after the lookup has succeeded. A class record without
    // one ends the load here, because no chapter path can be built from an empty id.
    if (!co_await context->ResolveStudentAdmin(variant.fetch) || context->currentAdminId.isEmpty()) {
        Log::Warning("⚠ Could not resolve admin for this student.");
        co_return overlay.SetStatus("Could not resolve admin.");
    }
    if (isCancelled("Loading cancelled after resolving admin.")) co_return;

    overlay.SetStatus("Fetching chapter list...");
    const auto entries = co_await variant.fetch.GetCollectionCacheFirst(context->Course().chapterContent);
    if (isCancelled("Loading cancelled after fetching chapter list.")) co_return;
    if (!entries || entries->IsEmpty()) {
        Log::Warning("⚠ No chapters found for this admin.");
        co_return overlay.SetStatus("No chapters found.");
    }

    const qsizetype total = entries->Count();
    qsizetype loaded = 0;
    overlay.ShowBar();
    overlay.SetProgress(0, Format("Loading chapters... (0/{0})", total));
    for (const DocumentSnapshot& entry : *entries) {
        if (isCancelled("Loading cancelled while iterating chapters.")) co_return;
        const QString chapterId = ChapterContentEntry{entry}.GlobalChapterId();
        if (chapterId.isEmpty()) continue;

        if (variant.announcesEachChapter) overlay.SetStatus(Format("Loading chapter {0}/{1}...", loaded + 1, total));
        const auto record =
            co_await variant.fetch.GetDocumentCacheFirst(Paths::Chapter(AccountStore(context->Store()), chapterId));
        if (isCancelled("Loading cancelled after fetching a chapter document.")) co_return;
        if (record && record->Exists()) AddCard(variant, {entry.Id(), chapterId, ChapterRecord{*record}.Title()});

        // Counts a chapter whose record does not exist as well, so the bar measures reads and not
        // cards. After 2 of 8 it stands at 0.25 with the text "Loaded 2/8".
        ++loaded;
        overlay.SetProgress(static_cast<float>(loaded) / static_cast<float>(total),
                            Format("Loaded {0}/{1}", loaded, total));
    }
}

void ChapterList::AddCard(const Variant& variant, const ListedChapter& chapter) {
    const Element card = topicTemplate.Instantiate(topicsContent);
    hasCards = true;

    // With no pictures the choice must be skipped, as there would be no index to pick. A chapter
    // already in the map keeps its index. Otherwise, with 0 and 1 taken out of 4, LowestFree gives
    // 2, and once 0 to 3 are all taken it picks at random.
    const auto picture = card.Find<ImageView>(variant.pictureName);
    if (picture && !topicTextures.isEmpty()) {
        const int index =
            PictureIndexFor(SceneData::topicImageMap, chapter.globalChapterId, static_cast<int>(topicTextures.size()),
                            variant.pictureChoice, needs->random.Shared());
        picture.SetPicture(topicTextures.value(index));
    }
    const auto title = card.Find<Label>("Title");
    (title ? title : Label::FirstIn(card)).SetText(chapter.title);
    // Comes last, so the screen's own function finds the picture and title already set. Every
    // variant has to supply it, since calling an empty std::function throws.
    variant.finishCard(card.As<Button>(), chapter);
}
