#include "platform/settings/Settings.h"

#include <atomic>

namespace hh {
namespace {

std::atomic<SettingsStore*> installed{nullptr};

SettingsStore& Fallback() {
    // Created on first use so a process that installs its own store never pays for it.
    static const std::unique_ptr<SettingsStore> store = SettingsStore::OpenInMemory();
    return *store;
}

}  // namespace

SettingsStore* Settings::Install(SettingsStore* store) { return installed.exchange(store); }

SettingsStore& Settings::Current() {
    SettingsStore* store = installed.load();
    return store ? *store : Fallback();
}

}  // namespace hh
