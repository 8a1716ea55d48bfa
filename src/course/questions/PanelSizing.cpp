/*
 * Stacks the children of the choices, matching and drag-drop choices containers in vertical
 * groups, and sets panel heights by measuring those children a frame later. The board's `isTest`
 * decides the order of set-up and filling, how much is logged and which element is resized. The
 * drag-drop sentence is measured in wrapped rows and gets no group here. A refresh rebuilds,
 * measures again and then logs the sizes.
 */
#include "course/questions/PanelSizing.h"

#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/LinearLayoutGroup.h"

namespace {

constexpr double stackGap = 50;

// Only logs; nothing is changed or compared with an expected height. `Group` is the layout type
// looked for, so a container that has another type is logged as having none.
template <class Group>
void Validate(const Element& container, const QString& tag) {
    if (!container.IsActive()) return;
    const TaggedLog log{Format("[HEIGHT VALIDATION - {0}]", tag)};
    const auto* group = container.Get<Group>();
    log("Panel: {0}", container.Name());
    log("Current size: {0}", container.Size());
    log("Active children: {0}", GetActiveChildCount(container));
    log("Layout component: {0}",
        group ? Format("{0} found", Group::staticMetaObject.className()) : "NO LAYOUT COMPONENT");
    if (group) log("Spacing: {0}, Padding: {1}/{2}", group->spacing, group->padding.top(), group->padding.bottom());
}

}  // namespace

// The container is a pointer to a member, not an element, so one constant serves for any board and
// the element is looked up at each use.
const PanelSizing::Stack PanelSizing::choices{.container = &QuestionElements::optionsParent,
                                              .setting = "optionsParent",
                                              .tag = "CHOICES",
                                              .setUpName = "SetupChoicesPanelLayout",
                                              .nameInLevel = "choices",
                                              .nameInTest = "choices panel"};
const PanelSizing::Stack PanelSizing::matching{.container = &QuestionElements::matchingContainer,
                                               .setting = "matchingContainer",
                                               .tag = "MATCHING",
                                               .setUpName = "SetupMatchingContainerLayout",
                                               .nameInLevel = "matching",
                                               .nameInTest = "matching container"};
const PanelSizing::Stack PanelSizing::bank{.container = &QuestionElements::dragDropChoicesParent,
                                           .setting = "dragDropChoicesParent",
                                           .tag = "DRAGDROP CHOICES",
                                           .setUpName = "SetupDragDropChoicesPanelLayout",
                                           .nameInLevel = "drag drop choices",
                                           .nameInTest = "drag drop choices panel"};

void PanelSizing::LayOutChoices(const std::function<void()>& fill) {
    // A test configures the group before the children exist and rebuilds in the next frame. A
    // level fills first, and its set-up ends with an immediate rebuild.
    if (board.isTest) SetupChoicesPanelLayout();
    fill();
    // Both sides of the conditional must have the same type, hence the cast to void.
    board.isTest ? void(board.StartRoutine(ForceLayoutRebuildNextFrame())) : SetupChoicesPanelLayout();
    CalculateAndSetChoicesPanelHeight();
}

void PanelSizing::LayOutMatching(const std::function<void()>& fill) {
    if (board.isTest) SetupMatchingContainerLayout();
    fill();
    board.isTest ? void(board.StartRoutine(ForceMatchingLayoutRebuildNextFrame())) : SetupMatchingContainerLayout();
    CalculateAndSetMatchingContainerHeight();
}

void PanelSizing::LayOutDragDrop(const std::function<void()>& fill) {
    if (board.isTest) SetupDragDropChoicesPanelLayout();
    fill();
    board.isTest ? void(board.StartRoutine(ForceDragDropLayoutRebuildNextFrame())) : SetupDragDropChoicesPanelLayout();
    CalculateAndSetDragDropChoicesPanelHeight();
    // The sentence container is resized by this method only in a level.
    if (!board.isTest) CalculateAndSetDragDropContainerHeight();
}

void PanelSizing::SetUp(const Stack& stack) {
    const Element container = board.*stack.container;
    if (!container) {
        if (!board.isTest) Log::Error("[LAYOUT SETUP] {0} is null in {1}", stack.setting, stack.setUpName);
        return;
    }
    // In a level the choices keep the groups they have. Matching keeps its fitter there, which
    // goes with `SetHeightNextFrame` giving the height to `matchingParentPanel` instead of this
    // container. In a test neither exception holds.
    const bool reusesGroups = !board.isTest && stack == choices;
    const bool keepsFitter = !board.isTest && stack == matching;
    // An empty tag makes the log calls below write nothing in a test.
    const TaggedLog log{board.isTest ? QString() : Format("[LAYOUT SETUP - {0}]", stack.tag)};
    log("Setting up layout for {0}: {1}", stack.setting, container.Name());

    if (!reusesGroups && container.Remove<VerticalLayoutGroup>()) log("Removed existing VerticalLayoutGroup");
    if (!reusesGroups && container.Remove<HorizontalLayoutGroup>()) log("Removed existing HorizontalLayoutGroup");
    auto* group = container.Get<VerticalLayoutGroup>();
    if (!group) {
        group = container.Add<VerticalLayoutGroup>();
        log(reusesGroups ? "Added missing VerticalLayoutGroup component" : "Added VerticalLayoutGroup component");
    }
    group->childAlignment = LayoutGroup::Anchor::UpperCenter;
    // Only the bank leaves its children's widths alone. Heights are left alone in each stack, so
    // `StackedHeight` adds up the children's own heights.
    group->childControlWidth = group->childForceExpandWidth = stack != bank;
    group->childControlHeight = group->childForceExpandHeight = false;
    // `Gaps::Of` reads the spacing and padding back from the group, so the measured height
    // includes the same gaps: two children of 80 need 160 + 50 + 100 = 310.
    group->spacing = stackGap;
    group->SetPadding(stackGap);
    log("VerticalLayoutGroup configured - Spacing: {0}, Padding: {1}/{2}/{3}/{4}", group->spacing, group->padding.top(),
        group->padding.bottom(), group->padding.left(), group->padding.right());

    // A fitter sizes an element to its content and would compete with a height set by hand.
    if (!keepsFitter && container.Remove<ContentSizeFitter>()) {
        log("Removed existing ContentSizeFitter for manual height control");
    }
    Rebuild(container);
    log("Layout setup completed");
}

// The stack is taken by value, so the coroutine holds its own copy across the wait. The container
// is looked up only after the frame, when the new children are in place and the element may have
// changed.
Task<> PanelSizing::SetHeightNextFrame(Stack stack) {
    co_await board.NextFrame();
    const Element container = board.*stack.container;
    if (board.isTest) {
        if (!container) co_return;
        // The 45 and 20 count only when the container has no vertical group; otherwise the group's
        // spacing is used. The empty log keeps the measuring silent, leaving the one line below.
        container.SetHeight(StackedHeight(container, stack == matching ? 45 : 20, {}));
        Log::Info("Calculated {0} height: {1} for {2} children", stack.nameInTest, container.Height(),
                  GetActiveChildCount(container));
    } else if (container) {
        const TaggedLog log{Format("[HEIGHT CALC - {0}]", stack.tag)};
        // In a level the matching rows are measured in their container, but the height goes to the
        // parent panel.
        const Element target = stack == matching ? board.matchingParentPanel : container;
        log("Starting calculation for {0}: {1}", stack.setting, container.Name());
        log("Parent current size: {0}", target.Size());
        Resize(target, StackedHeight(container, 20, log), log);
    } else {
        Log::Warning("[HEIGHT CALC] {0} is null, skipping {1} height calculation", stack.setting, stack.nameInLevel);
    }
}

Task<> PanelSizing::RebuildNextFrame(Element container) {
    co_await board.NextFrame();
    Rebuild(container);
}

void PanelSizing::CalculateAndSetDragDropContainerHeight() {
    if (!board.dragDropContainer) {
        return Log::Error("[LAYOUT SETUP] dragDropContainer is null in CalculateAndSetDragDropContainerHeight");
    }
    board.StartRoutine(CalculateDragDropHeightNextFrame());
}

Task<> PanelSizing::CalculateDragDropHeightNextFrame() {
    co_await board.NextFrame();
    const Element sentence = board.dragDropContainer;
    // Checked again after the wait, since the element may have gone during that frame.
    if (!sentence) {
        Log::Warning("[HEIGHT CALC] dragDropContainer is null, skipping drag drop height calculation");
        co_return;
    }
    const TaggedLog log{"[HEIGHT CALC - DRAGDROP]"};
    log("Starting calculation for dragDropContainer: {0}", sentence.Name());
    log("Parent current size: {0}", sentence.Size());
    // Where the rows break depends on the container's current width, so that width must be settled
    // before this measurement.
    Resize(sentence, WrappedHeight(sentence, log), log);
}

void PanelSizing::Resize(const Element& target, double height, const TaggedLog& log) const {
    if (!target) return;
    const QSizeF before = target.Size();
    target.SetHeight(height);
    log("Size changed from {0} to {1}", before, target.Size());
    // The new height changes the room in which the children are placed, so the target is laid out
    // again.
    Rebuild(target);
}

Task<> PanelSizing::RefreshDragDropLayoutAfterDelay() {
    co_await Frames(3);
    Log::Info("[LAYOUT REFRESH] Refreshing drag and drop layout");
    Rebuild(board.dragDropContainer);
    if (board.dragDropContainer) Log::Info("[LAYOUT REFRESH] Refreshed drag drop container");
    Rebuild(board.dragDropChoicesParent);
    if (board.dragDropChoicesParent) Log::Info("[LAYOUT REFRESH] Refreshed drag drop choices parent");
    // The rebuilds come first, so that the measurements started here work from a fresh layout.
    CalculateAndSetDragDropContainerHeight();
    CalculateAndSetDragDropChoicesPanelHeight();
    co_await ValidateHeightsAfterDelay();
}

Task<> PanelSizing::ValidateHeightsAfterDelay() {
    // The height routines wait one frame before they resize. Waiting two lets the validation log
    // the new sizes, not the old ones.
    co_await Frames(2);
    ValidateAllPanelHeights();
}

void PanelSizing::ValidateAllPanelHeights() const {
    Log::Info("=== [HEIGHT VALIDATION] Starting comprehensive height validation ===");
    Validate<VerticalLayoutGroup>(board.optionsParent, choices.tag);
    Validate<VerticalLayoutGroup>(board.matchingContainer, matching.tag);
    // The sentence is checked for a horizontal group, the type from which `WrappedHeight` takes
    // its gaps.
    Validate<HorizontalLayoutGroup>(board.dragDropContainer, "DRAGDROP");
    Validate<VerticalLayoutGroup>(board.dragDropChoicesParent, bank.tag);
    Log::Info("=== [HEIGHT VALIDATION] Validation complete ===");
}

// An empty `kind` equals none of the kinds, so without one only the two log lines are written.
// Containers that are not active are skipped.
void PanelSizing::RecalculateAllPanelHeights(std::optional<QuestionKind> kind) {
    using enum QuestionKind;
    Log::Info("[HEIGHT RECALC] Starting manual recalculation of all panel heights");
    if ((kind == MultipleChoice || kind == TrueOrFalse) && board.optionsParent.IsActive()) {
        SetupChoicesPanelLayout();
        CalculateAndSetChoicesPanelHeight();
    }
    if (kind == Matching && board.matchingContainer.IsActive()) {
        SetupMatchingContainerLayout();
        CalculateAndSetMatchingContainerHeight();
    }
    // A debugging question has two containers, checked separately so that either can be measured
    // while the other is inactive. The sentence needs no set-up, having no stack.
    if (kind == Debugging && board.dragDropContainer.IsActive()) CalculateAndSetDragDropContainerHeight();
    if (kind == Debugging && board.dragDropChoicesParent.IsActive()) {
        SetupDragDropChoicesPanelLayout();
        CalculateAndSetDragDropChoicesPanelHeight();
    }
    Log::Info("[HEIGHT RECALC] Manual recalculation triggered");
}

// Waits one frame per pass; a count of 0 ends without waiting.
Task<> PanelSizing::Frames(int count) const {
    for (int frame = 0; frame < count; ++frame) co_await board.NextFrame();
}
