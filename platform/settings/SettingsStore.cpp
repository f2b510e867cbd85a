#include "platform/settings/SettingsStore.h"

#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <system_error>
#include <vector>

namespace hh {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out a second copy of the game (or a tool) holding the write lock for one
// commit, short enough that a stuck one does not freeze the menu.
constexpr int kBusyTimeoutMs = 2000;

// Files SQLite keeps next to the database. A write-ahead log left beside a *fresh* database would
// be replayed into it, so these must travel with a database that is moved aside.
constexpr std::array<const char*, 3> kSideFileSuffixes = {"-wal", "-shm", "-journal"};

// The store's one table, as SQLite keeps its definition in sqlite_master. A file whose table reads
// any other way (another collation, a CHECK, a typed value column) is not one we wrote.
constexpr std::string_view kTableDefinition = "settings (key TEXT NOT NULL PRIMARY KEY, value) WITHOUT ROWID";

// Paths come from the environment and the command line; long enough for any real one.
constexpr std::size_t kPathLimit = 4096;
// What SQLite says about a damaged file may quote the file's own names.
constexpr std::size_t kReasonLimit = 300;

using Rows = std::vector<std::vector<std::string>>;

std::string Quoted(const fs::path& path) { return QuoteOutside(path.string(), kPathLimit); }

std::string Where(const fs::path& path) { return path.empty() ? "the in-memory store" : Quoted(path); }

fs::path WithSuffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

// While the file is being read and checked, a plain SQLITE_ERROR comes from its contents too: an
// "unsupported file format", a schema this SQLite cannot parse. So does SQLITE_NOMEM: a damaged
// record that claims a huge size fails as "out of memory", and a real shortage is not what stops a
// file of a few pages from opening. Only a lock or the disk itself says nothing about the file.
bool IsUnreadableCode(int rc) {
    const int primary = rc & 0xff;
    // A damaged record can also claim a string or blob past SQLite's limit.
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
           primary == SQLITE_NOMEM || primary == SQLITE_TOOBIG;
}

// Runs one statement to the end and keeps every row as text (NULL as ""). Returns SQLITE_OK or the
// code of the first failure.
int Fetch(sqlite3* db, const char* sql, Rows* rows) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (rc == SQLITE_OK) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) {
            rc = step;
            break;
        }
        if (rows) {
            std::vector<std::string>& row = rows->emplace_back();
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto* text = sqlite3_column_text(statement, column);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

enum class Verdict { Ready, Unreadable, Failed };

struct Attempt {
    sqlite3* db = nullptr;
    Verdict verdict = Verdict::Failed;
    std::string reason;
};

Attempt Reject(sqlite3* db, Verdict verdict, std::string reason) {
    // What could not be read is left exactly as found: no checkpoint may write into it on close.
    if (verdict == Verdict::Unreadable) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    return Attempt{nullptr, verdict, EscapeOutside(reason, kReasonLimit)};
}

Attempt RejectForCode(sqlite3* db, int rc, const std::string& what) {
    return Reject(db, IsUnreadableCode(rc) ? Verdict::Unreadable : Verdict::Failed,
                  what + ": " + sqlite3_errmsg(db));
}

// Returns the error, empty on success.
std::string CreateSchema(sqlite3* db) {
    // `value` has no declared type on purpose: SQLite then keeps each value's own storage class
    // (integer, real, text), which is how a read tells the stored type from the asked one.
    const std::string sql = "BEGIN IMMEDIATE;"
                            "CREATE TABLE IF NOT EXISTS " + std::string(kTableDefinition) + ";"
                            "PRAGMA user_version = " + std::to_string(SettingsStore::kFormatVersion) + ";"
                            "COMMIT;";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return {};
    std::string error = sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return error;
}

// Why the schema is not the store's own: exactly one table, defined as we define it, and nothing
// else. A trigger would run on our writes, a view or another table means another program's data.
// Empty when it is ours.
std::string ForeignSchema(const Rows& schema) {
    const std::string ours = "CREATE TABLE " + std::string(kTableDefinition);
    for (const std::vector<std::string>& entry : schema) {  // type, name, sql
        if (entry[0] == "table" && entry[1] == "settings") {
            if (entry[2] != ours) return "its settings table has the wrong shape";
            continue;
        }
        return "besides the settings it holds the " + entry[0] + " '" + entry[1] + "'";
    }
    return schema.empty() ? "it has no settings table" : "";
}

// Opens the file and decides whether it is a settings store we can use. Ready comes with an open,
// configured connection; the others with the reason.
Attempt TryOpen(const fs::path& file) {
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(opened);
        sqlite3_close(db);
        return Attempt{nullptr, Verdict::Failed, std::move(reason)};
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // SQLite reads lazily, so this is the first look at the file: random bytes or a text file
    // fail here with "file is not a database".
    Rows rows;
    int rc = Fetch(db, "PRAGMA user_version", &rows);
    if (rc != SQLITE_OK) return RejectForCode(db, rc, "cannot read its format version");
    const int version = rows.empty() ? 0 : std::atoi(rows[0][0].c_str());
    if (version < 0) return Reject(db, Verdict::Unreadable, "unknown format " + std::to_string(version));
    if (version > SettingsStore::kFormatVersion) {
        return Reject(db, Verdict::Unreadable,
                      "written by a newer version of the game (format " + std::to_string(version) +
                          ", this one reads up to " + std::to_string(SettingsStore::kFormatVersion) + ")");
    }

    // The full check, not quick_check: keys stored out of order pass the quick one, and then a
    // write adds a second row for a key while reads keep finding the first. The file is small.
    rows.clear();
    rc = Fetch(db, "PRAGMA integrity_check(1)", &rows);
    if (rc != SQLITE_OK) return RejectForCode(db, rc, "integrity check failed");
    if (rows.empty() || rows[0].empty() || rows[0][0] != "ok") {
        std::string problem = rows.empty() || rows[0].empty() ? std::string("no answer") : rows[0][0];
        std::replace(problem.begin(), problem.end(), '\n', ' ');  // one log line per event
        return Reject(db, Verdict::Unreadable, "integrity check failed: " + problem);
    }

    // A header write version this SQLite does not know opens the file read-only: every later Set
    // would fail. The file's own permissions are the other way to get here, and those are the
    // player's to set, so only a file the process may write counts as unreadable.
    if (sqlite3_db_readonly(db, "main") == 1 && ::access(file.c_str(), W_OK) == 0) {
        return Reject(db, Verdict::Unreadable, "SQLite can only read it (it asks for a newer SQLite to write it)");
    }

    rows.clear();
    rc = Fetch(db, "SELECT type, name, sql FROM sqlite_master", &rows);
    if (rc != SQLITE_OK) return RejectForCode(db, rc, "cannot list its tables");
    const bool fresh = version == 0;
    if (fresh && !rows.empty()) return Reject(db, Verdict::Unreadable, "it is some other database, not a settings store");
    if (!fresh) {
        if (std::string foreign = ForeignSchema(rows); !foreign.empty())
            return Reject(db, Verdict::Unreadable, std::move(foreign));
    }

    // WAL rather than a rollback journal: a commit is one append and one fsync of the log instead
    // of journal + database + journal delete, and a kill mid-commit only leaves a torn tail of the
    // log that the next open ignores. Both survive a kill; WAL does it with fewer syncs per Set.
    rows.clear();
    rc = Fetch(db, "PRAGMA journal_mode = WAL", &rows);
    if (rc != SQLITE_OK || rows.empty() || rows[0][0] != "wal") {
        // Some filesystems cannot share memory for the WAL index; the rollback journal is slower
        // but just as safe with synchronous=FULL.
        Log::Warning("settings: write-ahead log not available for " + Quoted(file) +
                     "; using journal mode '" + (rows.empty() ? std::string("unknown") : rows[0][0]) + "'");
    }
    // FULL syncs the log on every commit, which is what makes a returned Set survive a power cut,
    // not just a killed process.
    rc = Fetch(db, "PRAGMA synchronous = FULL", nullptr);
    if (rc != SQLITE_OK) return RejectForCode(db, rc, "cannot turn on synchronous writes");

    if (fresh) {
        const std::string error = CreateSchema(db);
        if (!error.empty()) return Reject(db, Verdict::Failed, "cannot create the settings table: " + error);
    }

    if (sqlite3_db_readonly(db, "main") == 1) {
        Log::Warning("settings: " + Quoted(file) + " is read-only; changes will not be kept");
    }
    return Attempt{db, Verdict::Ready, {}};
}

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

struct MoveResult {
    fs::path aside;
    std::string error;
};

// Renames the database and its side files to "<file>.unreadable-<time>[-n]<suffix>". Never deletes:
// the player may want it back, or we may want to look at it.
MoveResult MoveAside(const fs::path& file) {
    const fs::path stamped = WithSuffix(file, ".unreadable-" + Timestamp());
    fs::path aside;
    // Two failures within one second (a retry loop, a test) must not overwrite each other.
    for (int attempt = 1; attempt < 100 && aside.empty(); ++attempt) {
        fs::path candidate = stamped;
        if (attempt > 1) {
            candidate += "-";
            candidate += std::to_string(attempt);
        }
        bool taken = Exists(candidate);
        for (const char* suffix : kSideFileSuffixes) taken = taken || Exists(WithSuffix(candidate, suffix));
        if (!taken) aside = std::move(candidate);
    }
    if (aside.empty()) return MoveResult{{}, "no free name to move it to"};

    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) return MoveResult{{}, "cannot rename it to " + Quoted(aside) + ": " + ec.message()};

    for (const char* suffix : kSideFileSuffixes) {
        const fs::path side = WithSuffix(file, suffix);
        if (!Exists(side)) continue;
        const fs::path sideAside = WithSuffix(aside, suffix);
        fs::rename(side, sideAside, ec);
        if (ec) {
            return MoveResult{{}, "moved it to " + Quoted(aside) + " but cannot move " + Quoted(side) +
                                      " to " + Quoted(sideAside) + ": " + ec.message()};
        }
    }
    return MoveResult{std::move(aside), {}};
}

// Clears a cached statement on every way out, so no read lock or dangling binding outlives a call.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementReset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* statement_;
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A default-constructed view has a null data pointer, which SQLite would bind as NULL instead
    // of an empty text. SQLITE_STATIC is safe: StatementReset drops the binding before we return.
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string DescribeFailure(sqlite3* db, int rc) {
    // After a failed bind the connection's message may belong to an earlier call.
    return (rc & 0xff) == SQLITE_TOOBIG || (rc & 0xff) == SQLITE_RANGE ? sqlite3_errstr(rc) : sqlite3_errmsg(db);
}

// Looks the key up; `take` turns the stored value into the result, or nullopt for "not one of
// ours" (wrong type, out of range), which gives the fallback.
template <typename T, typename Take>
T ReadValue(sqlite3* db, sqlite3_stmt* select, const fs::path& path, std::string_view key, T fallback, Take take) {
    if (!select) return fallback;
    StatementReset reset(select);
    int rc = BindText(select, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) return take(select).value_or(std::move(fallback));
    if (rc != SQLITE_DONE) {
        Log::Error("settings: cannot read '" + std::string(key) + "' from " + Where(path) + ": " +
                   DescribeFailure(db, rc));
    }
    return fallback;
}

// Runs one write as its own transaction: binds the key to ?1 when the statement takes one, then
// lets `bindValue` bind the rest. Failures are logged with the key, never thrown.
template <typename BindValue>
void RunWrite(sqlite3* db, sqlite3_stmt* statement, const fs::path& path, std::string_view action,
              std::string_view key, BindValue bindValue) {
    if (!statement) return;
    StatementReset reset(statement);
    int rc = sqlite3_bind_parameter_count(statement) > 0 ? BindText(statement, 1, key) : SQLITE_OK;
    if (rc == SQLITE_OK) rc = bindValue(statement);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        Log::Error("settings: cannot " + std::string(action) + " '" + std::string(key) + "' in " + Where(path) +
                   ": " + DescribeFailure(db, rc));
    }
}

int BindNothing(sqlite3_stmt*) { return SQLITE_OK; }

}  // namespace

SettingsStore::SettingsStore(fs::path path, sqlite3* db, bool inMemory)
    : path_(std::move(path)), inMemory_(inMemory), db_(db) {}

SettingsStore::~SettingsStore() {
    for (sqlite3_stmt* statement : {select_, upsert_, delete_, deleteAll_}) sqlite3_finalize(statement);
    // Closing the last connection folds the log into the database and removes it.
    sqlite3_close_v2(db_);
}

bool SettingsStore::PrepareStatements() {
    const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    };
    return prepare("SELECT value FROM settings WHERE key = ?1", &select_) &&
           prepare("INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", &upsert_) &&
           prepare("DELETE FROM settings WHERE key = ?1", &delete_) &&
           prepare("DELETE FROM settings", &deleteAll_);
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& file) {
    Attempt attempt = TryOpen(file);
    if (attempt.verdict == Verdict::Unreadable) {
        const MoveResult moved = MoveAside(file);
        if (!moved.error.empty()) {
            Log::Error("settings: " + Quoted(file) + " cannot be read (" + attempt.reason +
                       ") and cannot be moved aside (" + moved.error + "); settings will not be kept this session");
            return InMemory(file);
        }
        Log::Warning("settings: " + Quoted(file) + " cannot be read (" + attempt.reason + "); moved it to " +
                     Quoted(moved.aside) + " and starting on defaults");
        attempt = TryOpen(file);
        // Something that is still unreadable right after a fresh start is not the file's fault.
        if (attempt.verdict == Verdict::Unreadable) attempt.verdict = Verdict::Failed;
    }
    if (attempt.verdict == Verdict::Ready) {
        std::unique_ptr<SettingsStore> store(new SettingsStore(file, attempt.db, false));
        if (store->PrepareStatements()) return store;
        attempt.reason = sqlite3_errmsg(store->db_);
    }
    Log::Error("settings: cannot open " + Quoted(file) + " (" + attempt.reason +
               "); settings will last only until the game quits");
    return InMemory(file);
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() { return InMemory({}); }

std::unique_ptr<SettingsStore> SettingsStore::InMemory(fs::path reportedPath) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        !CreateSchema(db).empty()) {
        // Only a lack of memory gets here. The store then answers every read with its default and
        // drops every write, which still beats stopping the game over its settings.
        Log::Error("settings: cannot create an in-memory store: " + std::string(db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close(db);
        db = nullptr;
    }
    std::unique_ptr<SettingsStore> store(new SettingsStore(std::move(reportedPath), db, true));
    if (db && !store->PrepareStatements()) {
        Log::Error("settings: cannot prepare the in-memory store: " + std::string(sqlite3_errmsg(db)));
    }
    return store;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    return ReadValue(db_, select_, path_, key, defaultValue, [](sqlite3_stmt* s) -> std::optional<int> {
        if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return std::nullopt;
        // Another tool may have put a 64-bit number here; it is not a value we wrote.
        const sqlite3_int64 value = sqlite3_column_int64(s, 0);
        if (value < INT_MIN || value > INT_MAX) return std::nullopt;
        return static_cast<int>(value);
    });
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    return ReadValue(db_, select_, path_, key, defaultValue, [](sqlite3_stmt* s) -> std::optional<float> {
        if (sqlite3_column_type(s, 0) != SQLITE_FLOAT) return std::nullopt;
        // Narrowing a double beyond float range is undefined, and such a value was never ours.
        const double value = sqlite3_column_double(s, 0);
        if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return std::nullopt;
        return static_cast<float>(value);
    });
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    return ReadValue(db_, select_, path_, key, std::string(defaultValue), [](sqlite3_stmt* s) -> std::optional<std::string> {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return std::nullopt;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // Bytes, not strlen: a text may hold '\0'.
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0))) : std::string();
    });
}

bool SettingsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return ReadValue(db_, select_, path_, key, false, [](sqlite3_stmt*) { return std::optional(true); });
}

void SettingsStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    RunWrite(db_, upsert_, path_, "write", key, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 2, value); });
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Warning("settings: refusing to write NaN to '" + std::string(key) + "'; keeping its old value");
        return;
    }
    std::lock_guard lock(mutex_);
    RunWrite(db_, upsert_, path_, "write", key,
             [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 2, static_cast<double>(value)); });
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    RunWrite(db_, upsert_, path_, "write", key, [value](sqlite3_stmt* s) { return BindText(s, 2, value); });
}

void SettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    RunWrite(db_, delete_, path_, "delete", key, BindNothing);
}

void SettingsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    RunWrite(db_, deleteAll_, path_, "delete", "every key", BindNothing);
}

void SettingsStore::Save() {
    std::lock_guard lock(mutex_);
    if (!db_ || inMemory_) return;
    // TRUNCATE also empties the log file, so a copy of settings.db alone is complete.
    Rows rows;  // busy, log frames, checkpointed frames
    const int rc = Fetch(db_, "PRAGMA wal_checkpoint(TRUNCATE)", &rows);
    if (rc != SQLITE_OK) {
        Log::Error("settings: cannot fold the journal into " + Quoted(path_) + ": " + sqlite3_errmsg(db_));
    } else if (!rows.empty() && rows[0][0] == "1") {
        // Another connection is reading; every write is still safe in the log.
        Log::Info("settings: journal of " + Quoted(path_) + " is busy; it will be folded in later");
    }
}

}  // namespace hh
