#pragma once

#include "platform/StoredSettings.h"

/// An on/off setting. It is on until stored otherwise, and only a stored 1 counts as on.
struct StoredSwitch {
    const char* key;

    [[nodiscard]] bool Read(const StoredSettings& settings) const { return settings.GetInt(key, 1) == 1; }

    void Write(StoredSettings& settings, bool on) const {
        settings.SetInt(key, on ? 1 : 0);
        settings.Save();
    }
};
