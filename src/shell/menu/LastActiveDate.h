#pragma once

#include "platform/StoredSettings.h"
#include "store/AuthService.h"
#include "store/DocumentStore.h"

/// Writes the signed-in student's `lastActiveDate`. Without a student, or a record of theirs, there is nothing to do.
Task<> UpdateLastActiveDate(DocumentStore& store, AuthService& auth, Timestamp timestamp);

/// The one last-active time that waits on the device because it could not be written.
namespace LastActiveDateCache {

/// Nothing when there is none, or its text is no time.
[[nodiscard]] std::optional<Timestamp> Read(const StoredSettings& settings);
void Write(StoredSettings& settings, const QDateTime& time);
void Drop(StoredSettings& settings);

}  // namespace LastActiveDateCache
