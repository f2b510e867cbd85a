#include "platform/settings/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace hh {
namespace {

constexpr const char* kFolderName = "hollowhouse";

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

DataFolderResult Failure(std::string error) { return DataFolderResult{{}, std::move(error)}; }

}  // namespace

DataFolderSources DataFolderSources::FromEnvironment(std::filesystem::path overrideDir) {
    return DataFolderSources{std::move(overrideDir), EnvOrEmpty("XDG_DATA_HOME"), EnvOrEmpty("HOME")};
}

DataFolderResult ResolveDataFolder(const DataFolderSources& sources) {
    namespace fs = std::filesystem;

    if (!sources.overrideDir.empty()) {
        // The player typed it, so a relative path means relative to where the game was started.
        std::error_code ec;
        fs::path absolute = fs::absolute(sources.overrideDir, ec);
        if (ec) {
            return Failure("cannot use data folder '" + sources.overrideDir.string() +
                           "': " + ec.message());
        }
        return DataFolderResult{absolute.lexically_normal(), {}};
    }

    // The XDG rules say a relative value is invalid and must be ignored, not resolved against the
    // working directory (which would scatter saves wherever the game happened to be launched).
    const fs::path xdg(sources.xdgDataHome);
    if (!xdg.empty() && xdg.is_absolute()) return DataFolderResult{xdg / kFolderName, {}};

    const fs::path home(sources.home);
    if (!home.empty() && home.is_absolute()) {
        return DataFolderResult{home / ".local" / "share" / kFolderName, {}};
    }

    return Failure(
        "cannot find a data folder: neither $XDG_DATA_HOME nor $HOME is set to an absolute path; "
        "pass --data-dir DIR");
}

DataFolderResult PrepareDataFolder(const DataFolderSources& sources) {
    namespace fs = std::filesystem;

    DataFolderResult result = ResolveDataFolder(sources);
    if (!result.Ok()) return result;

    std::error_code ec;
    fs::create_directories(result.folder, ec);
    if (ec) {
        return Failure("cannot create data folder '" + result.folder.string() + "': " + ec.message());
    }
    // create_directories is satisfied by an existing path of any kind; a file sitting there is
    // still no place to keep saves.
    if (!fs::is_directory(result.folder, ec)) {
        return Failure("cannot use data folder '" + result.folder.string() + "': not a directory");
    }
    return result;
}

}  // namespace hh
