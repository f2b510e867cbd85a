#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace hh {

// The player's settings: a key-value store of ints, floats and texts in one SQLite file.
//
// Every Set and Delete is committed to disk before it returns, so a game that is killed, crashes or
// loses power keeps everything it had written; there is no "unsaved" state to lose. Reading a key
// with another type than it was stored with gives the default, like any engine's prefs store.
//
// Nothing here throws. A file that cannot be used is moved aside and the game starts on defaults,
// saving as before: one that is not a database or is damaged (by SQLite's full integrity check),
// one from a newer game or a newer SQLite, one SQLite opens only read-only, and one holding
// anything beside the store's one table (a trigger, view, index or other table). A file that
// cannot be opened at all leaves the game running on an in-memory store; a write that fails is
// logged with its key. Safe to use from several threads.
class SettingsStore {
public:
    static constexpr std::string_view kFileName = "settings.db";
    // Kept in PRAGMA user_version; a file with a higher number came from a newer game.
    static constexpr int kFormatVersion = 1;

    // Opens or creates the store in `file`. See the class comment for what happens on failure.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);
    // A store that lasts as long as the object; Path() is empty.
    static std::unique_ptr<SettingsStore> OpenInMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Replaces any earlier value of the key, whatever its type.
    void SetInt(std::string_view key, int value);
    // NaN is refused (with a warning) because SQLite would store it as "no value".
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes are already durable; this folds the journal into the main file so settings.db alone
    // holds everything (for backups or copying it by hand).
    void Save();

    // The file the store was asked to use, even when it fell back to memory.
    const std::filesystem::path& Path() const { return path_; }
    bool IsInMemory() const { return inMemory_; }

private:
    SettingsStore(std::filesystem::path path, sqlite3* db, bool inMemory);
    // Stands in for a file that cannot be used; `reportedPath` is kept for Path() and messages.
    static std::unique_ptr<SettingsStore> InMemory(std::filesystem::path reportedPath);
    bool PrepareStatements();

    std::filesystem::path path_;
    bool inMemory_ = false;

    mutable std::mutex mutex_;  // guards the statements, which hold per-call state
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace hh
