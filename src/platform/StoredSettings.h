#pragma once

#include <QJsonObject>

#include "platform/DataFolder.h"

/// The device's own integers and strings. What was saved survives a kill; the rest is saved when the app ends.
class StoredSettings : public AppService {
public:
    explicit StoredSettings(const DataFolder& folder);
    ~StoredSettings() { Save(); }

    [[nodiscard]] bool HasKey(const QString& key) const { return values.contains(key); }
    [[nodiscard]] int GetInt(const QString& key, int fallback = 0) const { return values[key].toInt(fallback); }
    [[nodiscard]] QString GetString(const QString& key) const { return values[key].toString(); }

    void SetInt(const QString& key, int value) { values[key] = value; }
    void SetString(const QString& key, const QString& value) { values[key] = value; }
    void DeleteKey(const QString& key) { values.remove(key); }

    /// False, after an error log, when the disk refused it.
    bool Save();

private:
    const DataFolder& folder;
    QJsonObject saved;
    QJsonObject values;
};
