#pragma once

#include "course/questions/HeightPasses.h"
#include "course/questions/QuestionElements.h"

/// Gives the containers of a question their layout groups and, a frame later, the height of what was put in them.
/// A level logs each step, sizes the sentence too and checks the outcome; a test makes one quiet pass.
class PanelSizing {
public:
    explicit PanelSizing(QuestionElements& board) : board(board) {}

    // Each lays out what `fill` creates.
    void LayOutChoices(const std::function<void()>& fill);
    void LayOutMatching(const std::function<void()>& fill);
    void LayOutDragDrop(const std::function<void()>& fill);

    Task<> RefreshDragDropLayoutAfterDelay();
    Task<> ValidateHeightsAfterDelay();
    void RecalculateAllPanelHeights(std::optional<QuestionKind> kind);

private:
    /// A container whose children stand one below the other.
    struct Stack {
        Element QuestionElements::* container;
        const char* setting;
        const char* tag;
        const char* setUpName;
        const char* nameInLevel;
        const char* nameInTest;

        bool operator==(const Stack& other) const { return container == other.container; }
    };
    static const Stack choices;
    static const Stack matching;
    static const Stack bank;

    void SetupChoicesPanelLayout() { SetUp(choices); }
    void SetupMatchingContainerLayout() { SetUp(matching); }
    void SetupDragDropChoicesPanelLayout() { SetUp(bank); }
    void SetUp(const Stack& stack);

    void CalculateAndSetChoicesPanelHeight() { board.StartRoutine(CalculateChoicesHeightNextFrame()); }
    void CalculateAndSetMatchingContainerHeight() { board.StartRoutine(CalculateMatchingHeightNextFrame()); }
    void CalculateAndSetDragDropChoicesPanelHeight() { board.StartRoutine(CalculateDragDropChoicesHeightNextFrame()); }
    Task<> CalculateChoicesHeightNextFrame() { return SetHeightNextFrame(choices); }
    Task<> CalculateMatchingHeightNextFrame() { return SetHeightNextFrame(matching); }
    Task<> CalculateDragDropChoicesHeightNextFrame() { return SetHeightNextFrame(bank); }
    Task<> SetHeightNextFrame(Stack stack);

    Task<> ForceLayoutRebuildNextFrame() { return RebuildNextFrame(board.optionsParent); }
    Task<> ForceMatchingLayoutRebuildNextFrame() { return RebuildNextFrame(board.matchingContainer); }
    Task<> ForceDragDropLayoutRebuildNextFrame() { return RebuildNextFrame(board.dragDropChoicesParent); }
    Task<> RebuildNextFrame(Element container);

    void CalculateAndSetDragDropContainerHeight();
    Task<> CalculateDragDropHeightNextFrame();
    void ValidateAllPanelHeights() const;

    void Rebuild(const Element& element) const { board.GetEngine().Layouts().RebuildNow(element); }
    void Resize(const Element& target, double height, const TaggedLog& log) const;
    Task<> Frames(int count) const;

    QuestionElements& board;
};
