// The settings store opened on a settings.db of arbitrary bytes. Whatever the file holds, the
// store opens on disk (using it, or moving it aside), and a value written then is there when the
// store is opened again.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "platform/settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// One folder for the whole run, in memory where the machine has /dev/shm: each input is synced to
// disk several times, and tmpfs makes that cheap.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::error_code error;
        const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "hh-fuzz-settings-XXXXXX").string();
        return fs::path(mkdtemp(pattern.data()));
    }();
    return folder;
}

void Empty(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hh::fuzz::QuietLog();
    const fs::path& folder = Folder();
    hh::fuzz::Require(!folder.empty());
    Empty(folder);
    const fs::path file = folder / hh::SettingsStore::kFileName;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        const std::unique_ptr<hh::SettingsStore> store = hh::SettingsStore::Open(file);
        hh::fuzz::Require(!store->IsInMemory());
        (void)store->GetInt("UnlockLevel", 1);
        (void)store->GetFloat("sounds_settings_key", 1.0f);
        (void)store->GetString("PlayerName", "");
        store->SetInt("UnlockLevel", 7);
        store->SetString("PlayerName", "fuzz");
    }
    const std::unique_ptr<hh::SettingsStore> reopened = hh::SettingsStore::Open(file);
    hh::fuzz::Require(reopened->GetInt("UnlockLevel") == 7 && reopened->GetString("PlayerName") == "fuzz");
    return 0;
}
