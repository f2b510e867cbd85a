#pragma once

#include <filesystem>
#include <string>

namespace hh {

// What decides where the player's data lives. Kept apart from the real environment so the rules can
// be checked without touching it.
struct DataFolderSources {
    std::filesystem::path overrideDir;  // --data-dir; empty when not given
    std::string xdgDataHome;            // $XDG_DATA_HOME; empty when unset
    std::string home;                   // $HOME; empty when unset

    // Reads $XDG_DATA_HOME and $HOME from the process environment.
    static DataFolderSources FromEnvironment(std::filesystem::path overrideDir = {});
};

// Either a folder or the reason there is none.
struct DataFolderResult {
    std::filesystem::path folder;
    std::string error;

    bool Ok() const { return error.empty(); }
};

// Where the data folder is, without touching the disk:
//   the override as given (made absolute), else $XDG_DATA_HOME/hollowhouse,
//   else $HOME/.local/share/hollowhouse, else an error.
DataFolderResult ResolveDataFolder(const DataFolderSources& sources);

// Resolves the folder and creates it, with any missing parents. Never throws.
DataFolderResult PrepareDataFolder(const DataFolderSources& sources);

}  // namespace hh
