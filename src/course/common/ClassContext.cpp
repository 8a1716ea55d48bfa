/*
 * Finds the class and teacher of the signed-in student and turns them into store paths and fetches
 * for the other course code. ResolveStudentAdmin fills the ids, and Course reads them, so the
 * lookup has to come first.
 */
#include "course/common/ClassContext.h"

#include "data/Paths.h"
#include "platform/Log.h"

Task<bool> ClassContext::ResolveStudentAdmin(CacheFirstFetch fetch) {
    const QString uid = Uid();
    if (uid.isEmpty()) {
        playerNameText.SetText("No user logged in.");
        co_return false;
    }
    Log::Info("🔍 Resolving admin for student {0}", uid);
    StudentLookup lookup = co_await StudentLookup::Begin(Store(), uid, fetch);
    if (lookup.ClassCount() == 0) {
        playerNameText.SetText("⚠ No class data available.");
        co_return false;
    }
    // Asks for one enrolment only, so a student who is in several classes is shown in the first
    // one that the lookup yields.
    const std::optional<Enrolment> found = co_await lookup.Next();
    if (!found) {
        playerNameText.SetText("⚠ Student not enrolled in any class.");
        co_return false;
    }

    currentClassesDocId = found->classRecord.Id();
    Log::Info("current classes doc ID: {0}", currentClassesDocId);
    currentClassCode = found->ClassCode();
    currentAdminId = found->AdminId();
    playerNameText.SetText(found->Name());
    Log::Info("✅ Student belongs to class {0}, created by admin {1}", currentClassCode, currentAdminId);
    co_return true;
}

// Built anew from the current ids on each call. A value already handed to background work keeps
// its paths when a later lookup changes the ids.
StudentCourse ClassContext::Course() const {
    return StudentCourse::Of(Store(), Uid(), currentClassesDocId, currentAdminId);
}

CacheFirstFetch ClassContext::HubFetch(bool serverFirst) const {
    return CacheFirstFetch::ForHub(needs->network, serverFirst);
}

CacheFirstFetch ClassContext::TopicsFetch() const {
    return CacheFirstFetch::ForTopics(needs->network, GetEngine().Frames());
}
