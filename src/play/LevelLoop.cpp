/*
 * Steps through the levels of a lesson. Open comes first: it takes the lesson and the starting
 * index from LevelData and reads the list of question ids. LoadCurrentLevel then reads the record
 * at the index, passes over those that cannot be played and puts the first good one on the board,
 * and Advance moves the index on. A submitted answer leaves through the answered signal.
 */
#include "play/LevelLoop.h"

#include "data/CourseRecords.h"
#include "data/LevelData.h"
#include "data/Paths.h"

namespace {

QString PanelNameOf(QuestionKind kind) {
    if (kind == QuestionKind::Matching) return "matching";
    return kind == QuestionKind::Debugging ? "drag drop" : "multiple choice";
}

}  // namespace

Task<bool> LevelLoop::Open() {
    if (!LevelData::levelDocRef.IsValid() || LevelData::questionType.isEmpty()) {
        Log::Error("[PlayLevelManager] Missing level data or question type!");
        co_return false;
    }
    Log::Info("[PlayLevelManager] Level doc ref: {0}", LevelData::levelDocRef.Path());
    Log::Info("[PlayLevelManager] Question type: {0}", LevelData::questionType);
    questionTypesPanel.Show();
    ShowKind(LevelData::questionType);
    currentLevelIndex = LevelData::questionIndex;
    // An unknown type shows no panel here but does not stop the lesson, since each record brings
    // its own type.
    if (const auto kind = KindOf(LevelData::questionType)) {
        board->ShowPanelOf(kind);
        Log::Info("[PlayLevelManager] Activated {0} panel", PanelNameOf(*kind));
    }

    try {
        co_return co_await LoadLessonLevels(LevelData::levelDocRef);
    } catch (const Failure& failure) {
        Log::Error("[PlayLevelManager] Failed to load the lesson's levels: {0}", failure.what());
        co_return false;
    }
}

Task<bool> LevelLoop::LoadLessonLevels(DocumentReference lessonDocRef) {
    Log::Info("[PlayLevelManager] Loading lesson levels from: {0}", lessonDocRef.Path());
    const LessonContentEntry entry{co_await Read(lessonDocRef)};
    if (!entry.HasLevels()) {
        Log::Error(entry.snapshot.Exists() ? "[PlayLevelManager] No 'levels' field found in lesson document!"
                                           : "[PlayLevelManager] Lesson document doesn't exist!");
        co_return false;
    }
    levelQuestionIds = entry.Levels();
    totalLevelsInLesson = static_cast<int>(levelQuestionIds.size());
    Log::Info("[PlayLevelManager] Found {0} levels in lesson", totalLevelsInLesson);
    for (int index = 0; index < totalLevelsInLesson; ++index) {
        Log::Info("[PlayLevelManager] Level {0}: {1}", index + 1, levelQuestionIds[index]);
    }
    co_return true;
}

// A level that cannot be played is skipped: with the second of three missing, index 1 fails, the
// loop moves to index 2 and the player sees level 3. A Failure ends the loop instead and leaves
// the index where it is, so a later call tries the same level again.
Task<bool> LevelLoop::LoadCurrentLevel() {
    try {
        for (; !IsPastTheEnd(); ++currentLevelIndex) {
            levelNumber = currentLevelIndex + 1;
            emit levelChanged();
            Log::Info("[PlayLevelManager] Loading level {0}/{1} with question ID: {2}", levelNumber,
                      totalLevelsInLesson, CurrentLevelId());
            if (!co_await LoadLevelData(CurrentLevelId())) continue;
            ShowKind(currentQuestionData.type);
            LoadCurrentQuestion();
            co_return true;
        }
    } catch (const Failure& failure) {
        Log::Error("[PlayLevelManager] Failed to load level {0}: {1}", CurrentLevelId(), failure.what());
    }
    co_return false;
}

// The id is taken by value because the coroutine still uses it after it has been suspended.
Task<bool> LevelLoop::LoadLevelData(QString questionId) {
    const DocumentReference reference = Paths::Question(AccountStore(needs->store), questionId);
    Log::Info("[PlayLevelManager] Loading question data from: {0}", reference.Path());
    std::optional<DocumentSnapshot> record;
    // A reference that is not valid is not read and counts as a missing document.
    if (reference.IsValid()) record = co_await Read(reference);
    if (!record || !record->Exists()) {
        Log::Error("[PlayLevelManager] Question document {0} doesn't exist!", questionId);
        co_return false;
    }
    try {
        // Reading happens outside this block, so its Failure goes up to LoadCurrentLevel. When
        // Parse throws, the assignment does not happen and the previous question stays in place.
        currentQuestionData = Question::Parse(record->AllFields(), PlayedAs::Level);
    } catch (const UnanswerableQuestion& fault) {
        Log::Error("[PlayLevelManager] {0}", fault.what());
        Log::Error("[PlayLevelManager] Skipping level {0}, which cannot be answered", questionId);
        co_return false;
    }
    // Replaces the type that Open started with by the one in the record.
    LevelData::questionType = currentQuestionData.type;
    instructionsTxt.SetText(currentQuestionData.instruction);
    Log::Info("[PlayLevelManager] Instructions: {0}", currentQuestionData.instruction);
    Log::Info("[PlayLevelManager] Question data loaded successfully");
    co_return true;
}

// Works from the question in memory, so another attempt needs no new read. Submit gives nothing
// for an incomplete answer, and then no signal is sent.
void LevelLoop::LoadCurrentQuestion() {
    Log::Info("[PlayLevelManager] Loading current question for type: {0}", LevelData::questionType);
    board->ClearAllChoices();
    board->Present(currentQuestionData, [this] {
        if (const std::optional<Verdict> verdict = board->Submit()) emit answered(verdict->isCorrect);
    });
}

// Loads nothing itself. After the last level the index equals the number of levels, IsPastTheEnd
// turns true and CurrentLevelId is empty.
void LevelLoop::Advance() {
    ++currentLevelIndex;
    board->ClearAllChoices();
    instructionsTxt.SetText({});
}

void LevelLoop::ShowKind(const QString& questionType) const {
    questionPanelTitle.SetText("Question Type: " + questionType);
}

/// The fetch gives nothing both for a document out of reach and for one that the server has just called missing. The
/// cache now knows the second, and fails for the first.
Task<DocumentSnapshot> LevelLoop::Read(DocumentReference document) const {
    const auto fetched = co_await CacheFirstFetch::ForLevelPlay(needs->network).GetDocumentCacheFirst(document);
    if (fetched) co_return *fetched;
    co_return co_await document.Get(Source::Cache);
}
