/*
 * Records a last-active time either in the student's stored document or as text in the device's
 * settings. The settings hold it under a single key, so a later write replaces an earlier one.
 */
#include "shell/menu/LastActiveDate.h"

#include <QLocale>

#include "data/StudentLookup.h"

Task<> UpdateLastActiveDate(DocumentStore& store, AuthService& auth, Timestamp timestamp) {
    if (const auto enrolment = co_await FindStudent(AccountStore(store), auth.CurrentUid())) {
        co_await enrolment->student.Reference().Update({{"lastActiveDate", timestamp}});
    }
}

namespace LastActiveDateCache {

constexpr auto key = "lastActiveDateCache";

std::optional<Timestamp> Read(const StoredSettings& settings) {
    return Timestamp::Parse(settings.GetString(key));
}

// The time is turned into UTC because the pattern ends in a literal Z: 14:05:09.120 at UTC+2 is
// stored as 12:05:09.1200000Z.
void Write(StoredSettings& settings, const QDateTime& time) {
    // The stored form has seven decimals, of which the clock fills three.
    settings.SetString(key, QLocale::c().toString(time.toUTC(), u"yyyy-MM-dd'T'HH:mm:ss.zzz'0000Z'"));
    settings.Save();
}

void Drop(StoredSettings& settings) {
    settings.DeleteKey(key);
    settings.Save();
}

}  // namespace LastActiveDateCache
