#include "platform/settings/SettingsStore.h"

#include "TempDir.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

namespace hh {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a caller opens the file again.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(std::size_t count) {
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Builds a database with plain SQLite. `keepLog` leaves the write-ahead log unmerged, as a crash
// would.
void MakeDatabase(const fs::path& path, const char* sql, bool keepLog = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    if (keepLog) {
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        // Closing the last connection would normally merge the log into the database and delete
        // it; this switch leaves the -wal file behind.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    // An EXPECT, unlike an ASSERT, does not return, so the connection is still closed when the SQL
    // fails.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void MakeFullStore(const fs::path& path) {
    // 300 values of 100 bytes make at least 30000 bytes, well over the two pages MakeDamagedStore
    // asks for. The store is destroyed on return, before callers read and rewrite the file.
    const std::unique_ptr<SettingsStore> store = SettingsStore::Open(path);
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
}

// A real store whose pages after the first have been overwritten: SQLite itself fails on it.
void MakeDamagedStore(const fs::path& path) {
    MakeFullStore(path);
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 8192u);
    // The noise replaces exactly as many bytes as it holds, so the length stays the same: of 40960
    // bytes the first 4096 are kept, header included, and 36864 are overwritten.
    const std::string noise = RandomBytes(bytes.size() - 4096);
    bytes.replace(4096, noise.size(), noise);
    WriteBytes(path, bytes);
}

// A real store with one page more than its tables use. Every read works; only the integrity check
// notices ("Page N is never used").
void MakeStoreWithALostPage(const fs::path& path) {
    MakeFullStore(path);
    std::string bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size() % 4096, 0u);
    // The page count in the header is a big-endian 32-bit number at offset 28.
    const std::uint32_t pages = static_cast<std::uint32_t>(bytes.size() / 4096) + 1;
    // Highest byte first: 11 pages become 0, 0, 0, 11. The count has to agree with the file's
    // length, hence the page of zeros appended next.
    for (int i = 0; i < 4; ++i) bytes[28 + i] = static_cast<char>(pages >> (24 - 8 * i));
    bytes.append(4096, '\0');
    WriteBytes(path, bytes);
}

// A real store whose file header has been changed: `offset` takes `bytes`.
void MakeStoreWithHeader(const fs::path& path, std::size_t offset, const std::string& bytes) {
    {
        const std::unique_ptr<SettingsStore> store = SettingsStore::Open(path);
        store->SetInt("volume", 3);
    }
    std::string file = ReadBytes(path);
    ASSERT_GT(file.size(), offset + bytes.size());
    file.replace(offset, bytes.size(), bytes);
    WriteBytes(path, file);
}

// A real store in which one key has been renamed in place, so the keys are no longer stored in
// order. Every page is sound; a write of that key would add a second row beside it.
void MakeStoreWithKeysOutOfOrder(const fs::path& path) {
    {
        const std::unique_ptr<SettingsStore> store = SettingsStore::Open(path);
        for (const char* key : {"keyA", "keyB", "keyC"}) store->SetInt(key, 1);
    }
    std::string bytes = ReadBytes(path);
    const std::size_t at = bytes.find("keyA");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find("keyA", at + 1), std::string::npos);
    bytes[at + 3] = 'Z';
    WriteBytes(path, bytes);
}

// Our own table, at our format, with `extra` beside it.
std::function<void(const fs::path&)> StoreWith(std::string extra) {
    return [extra](const fs::path& p) {
        MakeDatabase(p, ("CREATE TABLE settings (key TEXT NOT NULL PRIMARY KEY, value) WITHOUT ROWID;"
                         "INSERT INTO settings VALUES ('volume', 3); PRAGMA user_version = 1;" + extra)
                            .c_str());
    };
}

// The databases moved aside, without their side files.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // A log or journal that moved along carries the same prefix, so without this check one
        // moved database could count as several.
        const bool sideFile = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("settings.db.unreadable-") && !sideFile) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool WarnedWithBoth(const LogCapture& capture, const fs::path& a, const fs::path& b) {
    for (const LogRecord& record : capture.Records()) {
        if (record.level == LogLevel::Warning && record.message.find(a.string()) != std::string::npos &&
            record.message.find(b.string()) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(UnreadableFileTest, IsMovedAsideAndTheStoreStartsOnDefaults) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"random bytes", [](const fs::path& p) { WriteBytes(p, RandomBytes(8192)); }},
        {"a text file", [](const fs::path& p) { WriteBytes(p, "volume=0.8\nfullscreen=1\n"); }},
        {"a newer format",
         [](const fs::path& p) {
             MakeDatabase(p, "CREATE TABLE settings (key TEXT NOT NULL PRIMARY KEY, value) WITHOUT ROWID;"
                             "INSERT INTO settings VALUES ('volume', 3); PRAGMA user_version = 99;");
         }},
        {"a settings table of the wrong shape",
         [](const fs::path& p) {
             MakeDatabase(p, "CREATE TABLE settings (name TEXT, number INTEGER); PRAGMA user_version = 1;");
         }},
        {"some other database", [](const fs::path& p) { MakeDatabase(p, "CREATE TABLE scores (points INTEGER);"); }},
        {"damaged pages", MakeDamagedStore},
        {"a lost page", MakeStoreWithALostPage},
        {"keys out of order", MakeStoreWithKeysOutOfOrder},
        // The schema format number (offset 44) past what SQLite knows: "unsupported file format".
        {"an unsupported file format", [](const fs::path& p) { MakeStoreWithHeader(p, 44, std::string("\0\0\0\x05", 4)); }},
        // A write version (offset 18) SQLite does not know: it opens the file read-only.
        {"a header that allows reading only", [](const fs::path& p) { MakeStoreWithHeader(p, 18, "\x03"); }},
        {"a trigger", StoreWith("CREATE TRIGGER wipe AFTER INSERT ON settings BEGIN DELETE FROM settings; END;")},
        {"a view", StoreWith("CREATE VIEW everything AS SELECT * FROM settings;")},
        {"another table", StoreWith("CREATE TABLE scores (points INTEGER);")},
        {"an index", StoreWith("CREATE INDEX by_value ON settings (value);")},
        {"a settings table with a collation",
         [](const fs::path& p) {
             MakeDatabase(p, "CREATE TABLE settings (key TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, value) WITHOUT ROWID;"
                             "PRAGMA user_version = 1;");
         }},
        {"a format number and no table", [](const fs::path& p) { MakeDatabase(p, "PRAGMA user_version = 1;"); }},
        // Found by fuzzing: a damaged schema record that SQLite reports as "out of memory".
        {"a record SQLite cannot allocate",
         [](const fs::path& p) {
             WriteBytes(p, ReadBytes(fs::path(HH_SETTINGS_CORPUS) / "huge_record_claims_no_memory.db"));
         }},
        // Found by fuzzing: a schema record SQLite reports as "string or blob too big" ("malformed
        // database schema"), which left the store in memory on every run.
        {"a schema record too big for SQLite",
         [](const fs::path& p) { WriteBytes(p, ReadBytes(fs::path(HH_SETTINGS_CORPUS) / "schema_record_too_big.db")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempDir temp;
        const fs::path file = temp / SettingsStore::kFileName;
        c.make(file);
        const std::string original = ReadBytes(file);

        {
            LogCapture capture;
            const std::unique_ptr<SettingsStore> store = SettingsStore::Open(file);
            const std::vector<fs::path> aside = AsideFiles(temp.Path());
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_TRUE(WarnedWithBoth(capture, file, aside[0]));
            EXPECT_EQ(ReadBytes(aside[0]), original) << "the unreadable file must be kept as it was";

            EXPECT_FALSE(store->IsInMemory());
            EXPECT_FALSE(store->HasKey("volume"));
            EXPECT_EQ(store->GetInt("volume", 7), 7);
            store->SetInt("volume", 4);
        }
        // The fresh store is a normal one: kept, and opened again without complaint.
        LogCapture capture;
        const std::unique_ptr<SettingsStore> store = SettingsStore::Open(file);
        EXPECT_EQ(store->GetInt("volume"), 4);
        EXPECT_EQ(capture.Count(LogLevel::Warning, ""), 0);
        EXPECT_EQ(AsideFiles(temp.Path()).size(), 1u);
    }
}

TEST(UnreadableFileTest, ItsWriteAheadLogTravelsWithIt) {
    const test::TempDir temp;
    const fs::path file = temp / SettingsStore::kFileName;
    // The newer format number lives only in the log, so the log must go where the database goes.
    MakeDatabase(file,
                 "CREATE TABLE settings (key TEXT NOT NULL PRIMARY KEY, value) WITHOUT ROWID;"
                 "INSERT INTO settings VALUES ('volume', 3); PRAGMA user_version = 99;",
                 /*keepLog=*/true);
    // The suffix goes onto a copy, so `file` keeps its name. Without a log on disk the rest of the
    // test would prove nothing.
    ASSERT_TRUE(fs::exists(fs::path(file) += "-wal"));

    fs::path aside;
    {
        LogCapture capture;
        const std::unique_ptr<SettingsStore> store = SettingsStore::Open(file);
        // This warning can only appear if the open read the log as well as the database file.
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "newer version"));
        EXPECT_FALSE(store->HasKey("volume"));
        store->SetInt("volume", 5);
        const std::vector<fs::path> found = AsideFiles(temp.Path());
        ASSERT_EQ(found.size(), 1u);
        aside = found[0];
    }
    // SQLite looks for a log under the database's own name plus -wal, so the log has to be renamed
    // with it. This is checked before the connection below, whose closing may merge and delete the
    // log.
    ASSERT_TRUE(fs::exists(fs::path(aside) += "-wal"));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(aside.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'volume'", -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 3);
    sqlite3_finalize(statement);
    sqlite3_close(db);

    EXPECT_EQ(SettingsStore::Open(file)->GetInt("volume"), 5);
}

}  // namespace
}  // namespace hh
