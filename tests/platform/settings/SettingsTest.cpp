/*
 * Tests the static settings interface, which passes each call to whichever store is installed, or
 * to a shared one in memory when there is none. The installed pointer is global state, so the
 * tests change it only through a scoped guard. Values are written on one side and read on the
 * other to show that both reach the same store.
 */
#include "platform/settings/Settings.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

// Puts back whatever was installed before, so one test cannot leak its store into the next.
class InstalledStore {
public:
    // Install hands back the pointer it replaces, and that is all the guard needs to undo it. The
    // store still belongs to the caller and must outlive the guard.
    explicit InstalledStore(SettingsStore* store) : previous_(Settings::Install(store)) {}
    ~InstalledStore() { Settings::Install(previous_); }
    // A copy would put the old pointer back a second time, perhaps over a store installed since.
    InstalledStore(const InstalledStore&) = delete;
    InstalledStore& operator=(const InstalledStore&) = delete;

private:
    SettingsStore* previous_;
};

TEST(SettingsTest, WithoutAnInstalledStoreUsesOneInMemory) {
    // Null uninstalls whatever is there, so the test does not depend on what ran before it.
    const InstalledStore none(nullptr);
    EXPECT_TRUE(Settings::Current().IsInMemory());
    EXPECT_TRUE(Settings::Current().Path().empty());

    Settings::SetInt("settings-test.int", 3);
    EXPECT_EQ(Settings::GetInt("settings-test.int"), 3);
    EXPECT_EQ(&Settings::Current(), &Settings::Current());  // the same store on every call
    // The in-memory store is shared with later tests in this process, so the key is removed again.
    Settings::DeleteKey("settings-test.int");
    EXPECT_FALSE(Settings::HasKey("settings-test.int"));
}

TEST(SettingsTest, ForwardsToTheInstalledStore) {
    const test::TempDir temp;
    const std::unique_ptr<SettingsStore> store = SettingsStore::Open(temp / SettingsStore::kFileName);
    {
        const InstalledStore installed(store.get());
        EXPECT_EQ(&Settings::Current(), store.get());

        Settings::SetInt("difficulty", 2);
        Settings::SetFloat("sensitivity", 0.75f);
        Settings::SetString("language", "de");
        EXPECT_EQ(store->GetInt("difficulty"), 2);
        EXPECT_EQ(store->GetFloat("sensitivity"), 0.75f);
        EXPECT_EQ(store->GetString("language"), "de");
        EXPECT_EQ(Settings::GetInt("difficulty"), 2);
        EXPECT_EQ(Settings::GetFloat("sensitivity"), 0.75f);
        EXPECT_EQ(Settings::GetString("language"), "de");
        EXPECT_EQ(Settings::GetInt("missing", 8), 8);

        Settings::DeleteKey("difficulty");
        EXPECT_FALSE(store->HasKey("difficulty"));
        EXPECT_TRUE(Settings::HasKey("language"));
        Settings::Save();
        Settings::DeleteAll();
        EXPECT_FALSE(store->HasKey("language"));
        // Written after DeleteAll, so this key is still in the store when the guard lets go of it.
        Settings::SetInt("kept", 1);
    }
    // Uninstalled: back on the in-memory store, which never saw these keys.
    EXPECT_NE(&Settings::Current(), store.get());
    EXPECT_FALSE(Settings::HasKey("kept"));
    EXPECT_TRUE(store->HasKey("kept"));
}

}  // namespace
}  // namespace hh
