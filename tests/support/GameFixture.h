#pragma once

#include <memory>

#include "platform/settings/Settings.h"
#include "support/EngineFixture.h"

namespace hh::test {

// An engine plus a fresh in-memory settings store, so no test sees another's stored keys.
class GameFixture : public EngineFixture {
protected:
    GameFixture() { Settings::Install(store.get()); }
    ~GameFixture() override {
        engine.reset();  // components may still read settings while they are destroyed
        Settings::Install(nullptr);
    }

    std::unique_ptr<SettingsStore> store = SettingsStore::OpenInMemory();
};

}  // namespace hh::test
