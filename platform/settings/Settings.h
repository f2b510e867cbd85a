#pragma once

#include "platform/settings/SettingsStore.h"

#include <string>
#include <string_view>

namespace hh {

// The settings façade game code uses, forwarding to the store the app installed at start-up.
//
// Before any store is installed (tests, tools, code running ahead of the app's start-up) calls go to
// an in-memory store created on first use, so nothing crashes and nothing reaches the disk. It
// lives until the process ends and is shared by everything that runs uninstalled.
class Settings {
public:
    // Does not take ownership; the caller keeps the store alive while installed. nullptr goes back
    // to the in-memory store. Returns the store installed before, nullptr when there was none.
    static SettingsStore* Install(SettingsStore* store);
    // The installed store, or the in-memory one.
    static SettingsStore& Current();

    static int GetInt(std::string_view key, int defaultValue = 0) { return Current().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Current().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Current().GetString(key, defaultValue);
    }

    static void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }

    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    static void Save() { Current().Save(); }
};

}  // namespace hh
