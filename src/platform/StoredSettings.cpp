/*
 * Keeps settings as two JSON objects, the current values and what the disk last took, so that Save
 * writes only when they differ.
 */
#include "platform/StoredSettings.h"

#include <QJsonDocument>

#include "platform/Log.h"

namespace {

constexpr auto fileName = "settings.json";

QJsonObject Load(const DataFolder& folder) {
    const auto content = folder.Read(fileName);
    if (!content) return {};
    const auto document = QJsonDocument::fromJson(*content);
    if (!document.isObject()) Log::Warning("The stored settings are unreadable; starting with the defaults.");
    return document.object();
}

}  // namespace

StoredSettings::StoredSettings(const DataFolder& folder) : folder(folder), saved(Load(folder)), values(saved) {}

bool StoredSettings::Save() {
    if (values == saved) return true;
    if (!folder.Write(fileName, QJsonDocument(values).toJson())) return false;
    // Set only after a successful write, so that the next Save, at the latest the destructor's,
    // tries a refused one again.
    saved = values;
    return true;
}
