/*
 * Checks the board's elements by property name and logs those that are unset, then one closing
 * line for the whole. A gap stops nothing: every name is checked, so a single run lists them all.
 */
#include "play/ValidateUIReferences.h"

void ValidateUIReferences(const QuestionElements& board) {
    bool isComplete = true;
    const auto isMissing = [&](const char* name, const char* severity) {
        // An unknown property yields an invalid variant and so a null pointer: a name that no
        // longer matches the board's property is reported as missing too.
        if (board.property(name).value<QObject*>()) return false;
        Log::Error("[PlayLevelManager] {0}{1} is not assigned in the Inspector!", severity, name);
        isComplete = false;
        return true;
    };
    constexpr auto critical = "❌ CRITICAL: ";

    for (const char* name : {"submitButtonTemplate", "multipleChoiceButtonParent", "matchingButtonParent",
                             "dragDropButtonParent", "optionsParent", "matchingContainer"}) {
        // The result is not needed here; the call logs the gap and clears `isComplete` itself.
        isMissing(name, "");
    }
    for (const char* name : {"dragDropContainer", "dragDropChoicesParent"}) {
        if (isMissing(name, critical)) {
            Log::Error("[PlayLevelManager] This field is required for drag-drop questions to work.");
        }
    }
    for (const char* name : {"optionTemplate", "matchingRowTemplate", "dropSlotTemplate", "draggableWordTemplate"}) {
        isMissing(name, critical);
    }

    if (isComplete) return Log::Info("[PlayLevelManager] ✅ All required UI references are properly assigned.");
    Log::Error("[PlayLevelManager] ⚠️ Some required UI references are missing! Please assign them in the Inspector.");
}
