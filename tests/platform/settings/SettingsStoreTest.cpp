/*
 * Tests the SQLite-backed settings store against real files in a temporary folder: typed values,
 * defaults, deletion, odd keys, failed opens, failed writes and use from several threads. Tests of
 * persistence close one store and open another on the same file, so the second can only know what
 * reached the disk. Log captures check that failures are reported and that normal work stays
 * quiet. Where the store cannot produce a situation itself, a test goes round it with raw SQL or a
 * child process under a file size limit.
 */
#include "platform/settings/SettingsStore.h"

#include "TempDir.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <csignal>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <thread>
#include <variant>
#include <vector>

namespace hh {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SettingsStore> OpenStore() const {
        std::unique_ptr<SettingsStore> store = SettingsStore::Open(file);
        // A store that fell back to memory would still answer reads, so the fallback has to be
        // caught here and not later as lost data.
        EXPECT_FALSE(store->IsInMemory());
        return store;
    }

    // Writes behind the store's back, as another tool might.
    void RawExec(const char* sql) const {
        sqlite3* db = nullptr;
        // Opens a connection of its own. The caller closes its store first, so the two do not
        // compete for the file.
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    test::TempDir temp;
    // Initialised from temp, so it must stay declared after it.
    fs::path file = temp / SettingsStore::kFileName;
};

using Value = std::variant<int, float, std::string>;

// A variant holds one alternative at a time, so exactly one of the three setters runs.
void Set(SettingsStore& store, const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

void ExpectStored(const SettingsStore& store, const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        // The defaults here and below are not among the tested values, so a missing key or a wrong
        // type shows up as a mismatch instead of passing by chance.
        EXPECT_EQ(store.GetInt(key, 12345), *i) << key;
    }
    // Bit for bit, so -0 and the smallest denormal count too.
    if (const float* f = std::get_if<float>(&value)) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, 12345.0f)), std::bit_cast<std::uint32_t>(*f))
            << key;
    }
    if (const std::string* s = std::get_if<std::string>(&value)) {
        EXPECT_EQ(store.GetString(key, "<default>"), *s) << key;
    }
}

const std::vector<std::pair<std::string, Value>>& TypedValues() {
    // Holds the edges of each type: the int limits, negative zero, a denormal, infinity, empty and
    // very long text. The text with a NUL gives its length, 6 + 1 + 5 = 12, because a plain
    // literal would be cut at the NUL. A whole float such as 3.0 must still read back as a float,
    // not as an int.
    static const std::vector<std::pair<std::string, Value>> values = {
        {"int.zero", 0},
        {"int.negative", -1},
        {"int.min", INT_MIN},
        {"int.max", INT_MAX},
        {"float.tenth", 0.1f},
        {"float.negativeZero", -0.0f},
        {"float.lowest", std::numeric_limits<float>::lowest()},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.infinity", std::numeric_limits<float>::infinity()},
        {"float.whole", 3.0f},
        {"text.empty", std::string()},
        {"text.plain", std::string("Hollow House")},
        {"text.unicode", std::string("Ключ от подвала ✓")},
        {"text.nul", std::string("before\0after", 12)},
        {"text.quotes", std::string("it's \"quoted\"'); DELETE FROM settings; --")},
        {"text.long", std::string(100000, 'w')},
    };
    return values;
}

TEST_F(SettingsStoreTest, TypedValuesRoundTripAndSurviveReopening) {
    {
        // The block destroys the store before the file is opened again.
        std::unique_ptr<SettingsStore> store = OpenStore();
        for (const auto& [key, value] : TypedValues()) Set(*store, key, value);
        // Reads begin only after all writes, so a key that overwrote another would be noticed.
        for (const auto& [key, value] : TypedValues()) ExpectStored(*store, key, value);
    }
    const std::unique_ptr<SettingsStore> reopened = OpenStore();
    for (const auto& [key, value] : TypedValues()) ExpectStored(*reopened, key, value);
}

TEST_F(SettingsStoreTest, MissingKeysGiveTheDefault) {
    const std::unique_ptr<SettingsStore> store = OpenStore();
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetInt("missing", 42), 42);
    EXPECT_EQ(store->GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store->HasKey("missing"));
}

TEST_F(SettingsStoreTest, ReadingWithTheWrongTypeGivesTheDefault) {
    const std::unique_ptr<SettingsStore> store = OpenStore();
    store->SetInt("int", 5);
    store->SetFloat("float", 2.0f);
    store->SetString("text", "7");

    // Nothing is converted on reading: the int 5 is not given as 5.0, nor the text "7" as the
    // number 7.
    EXPECT_EQ(store->GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("int", "d"), "d");
    EXPECT_EQ(store->GetInt("float", -1), -1);
    EXPECT_EQ(store->GetString("float", "d"), "d");
    EXPECT_EQ(store->GetInt("text", -1), -1);
    EXPECT_EQ(store->GetFloat("text", -1.0f), -1.0f);

    // A write of another type replaces the value rather than sitting beside it.
    store->SetString("int", "five");
    EXPECT_EQ(store->GetInt("int", -1), -1);
    EXPECT_EQ(store->GetString("int"), "five");
}

TEST_F(SettingsStoreTest, ValuesWeCouldNotHaveWrittenGiveTheDefault) {
    // Opening once creates the file and its table; the store is closed at once so that raw SQL can
    // fill it.
    OpenStore().reset();
    RawExec("INSERT INTO settings VALUES ('wide', 8589934592), ('huge', 1e300), ('blob', x'0102'),"
            " ('null', NULL)");
    const std::unique_ptr<SettingsStore> store = OpenStore();
    // 8589934592 is 2^33, beyond the largest int of 2147483647. Cut to 32 bits it would read as 0,
    // which is why the default is -1.
    EXPECT_EQ(store->GetInt("wide", -1), -1);
    // 1e300 is far above the largest float, about 3.4e38, and must not turn into infinity.
    EXPECT_EQ(store->GetFloat("huge", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("blob", "d"), "d");
    EXPECT_EQ(store->GetString("null", "d"), "d");
    // The row exists even though no getter can use its value, and HasKey asks only about the row.
    EXPECT_TRUE(store->HasKey("null"));
}

TEST_F(SettingsStoreTest, HasKeyAndDeleting) {
    // Lives through all three openings, so the final count also shows that deleting an absent key
    // logs no error.
    LogCapture capture;
    {
        std::unique_ptr<SettingsStore> store = OpenStore();
        store->SetInt("a", 1);
        store->SetFloat("b", 2.0f);
        store->SetString("c", "");
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_TRUE(store->HasKey("b"));
        EXPECT_TRUE(store->HasKey("c"));  // an empty text is a value, not an absence

        store->DeleteKey("a");
        store->DeleteKey("never-there");
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("a", 9), 9);
        EXPECT_TRUE(store->HasKey("b"));
    }
    {
        std::unique_ptr<SettingsStore> store = OpenStore();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_TRUE(store->HasKey("b"));
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_FALSE(store->HasKey("c"));
        store->SetInt("after", 1);  // the table is emptied, not gone
    }
    // A third opening shows that the deletions and the later write are on disk, not just in the
    // store that made them.
    const std::unique_ptr<SettingsStore> store = OpenStore();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("after"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, ""), 0);
}

TEST_F(SettingsStoreTest, KeysAreTakenAsTextNeverAsSql) {
    // Mixes SQL fragments, a parameter marker, LIKE wildcards, the empty key and non-ASCII text.
    // The last two differ only from the NUL onwards, so a key cut there would collide with its
    // neighbour.
    const std::vector<std::string> keys = {
        "'; DROP TABLE settings; --",
        "a' OR '1'='1",
        "\"",
        "?1",
        "%",
        "_",
        "",
        "line\nbreak",
        "ключ",
        std::string("with\0nul", 8),
        "with",
    };
    {
        std::unique_ptr<SettingsStore> store = OpenStore();
        // The added 100 keeps every value apart from the default 0. The key with the NUL gets 109
        // and "with" gets 110; if they were one key, the first would read back as 110.
        for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 100);
    }
    const std::unique_ptr<SettingsStore> store = OpenStore();
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 100) << i;
    // A view without data is the empty key, not "no key".
    EXPECT_EQ(store->GetInt(std::string_view()), store->GetInt(""));
    // Would be true if the stored "%" were matched as a pattern.
    EXPECT_FALSE(store->HasKey("anything else"));
}

TEST_F(SettingsStoreTest, NanIsRefusedAndTheOldValueKept) {
    const std::unique_ptr<SettingsStore> store = OpenStore();
    store->SetFloat("gamma", 1.2f);
    // Starts after the valid write, so the warning found can only come from the NaN.
    LogCapture capture;
    store->SetFloat("gamma", std::nanf(""));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'gamma'"));
    EXPECT_EQ(store->GetFloat("gamma"), 1.2f);
}

TEST_F(SettingsStoreTest, AFileThatCannotBeOpenedFallsBackToMemory) {
    std::ofstream(temp / "blocker") << "a file where a folder should be";
    const struct {
        const char* name;
        fs::path file;
    } cases[] = {
        {"parent is a file", temp / "blocker" / "settings.db"},
        {"path is a folder", temp.Path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        const std::unique_ptr<SettingsStore> store = SettingsStore::Open(c.file);
        EXPECT_TRUE(store->IsInMemory());
        // The requested path is kept even though nothing is stored there.
        EXPECT_EQ(store->Path(), c.file);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.file.string()));

        store->SetInt("volume", 3);
        EXPECT_EQ(store->GetInt("volume"), 3);
        // Has no file to write to and only needs to return normally.
        store->Save();
    }
    // Nothing was moved aside: a folder or a bad path is not a damaged file.
    EXPECT_TRUE(fs::is_directory(temp.Path()));
    // The one entry is the blocker: no database, log or renamed copy was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1);
}

TEST_F(SettingsStoreTest, SaveLeavesEverythingInTheMainFile) {
    const std::unique_ptr<SettingsStore> store = OpenStore();
    store->SetInt("fov", 90);
    store->SetString("name", "Ellis");
    // Appends to a copy of the path, giving the name SQLite uses for the log beside the database.
    // The store has to stay open up to here, since closing the last connection folds the log into
    // the main file and removes it.
    const fs::path log = fs::path(file) += "-wal";
    ASSERT_GT(fs::file_size(log), 0u) << "writes are expected to sit in the write-ahead log";

    LogCapture capture;
    store->Save();
    EXPECT_EQ(capture.Count(LogLevel::Error, ""), 0);
    // Emptied, not deleted: file_size would throw if the log were gone.
    EXPECT_EQ(fs::file_size(log), 0u);

    // A copy of settings.db alone, as a backup would take it.
    const test::TempDir other;
    fs::copy_file(file, other / SettingsStore::kFileName);
    // The copy has no log beside it, so values still missing from the main file would be lost
    // here.
    const std::unique_ptr<SettingsStore> copy = SettingsStore::Open(other / SettingsStore::kFileName);
    EXPECT_EQ(copy->GetInt("fov"), 90);
    EXPECT_EQ(copy->GetString("name"), "Ellis");
}

// The disk filling up mid-write, played by a file size limit in a child process (a limit root
// cannot ignore, unlike permissions).
TEST_F(SettingsStoreTest, AFailedWriteIsLoggedWithItsKeyAndChangesNothing) {
    // Used as the child's exit codes. The order must match the outcomes texts below, and Passed
    // must stay 0.
    enum Outcome { Passed, NotLogged, HalfWritten, OldValueLost, EarlierWriteFailed };
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    // The child leaves through _exit on every path. Returning would run the rest of the test
    // program twice, and a normal exit could remove the temporary folder the parent still needs.
    // The store is opened after the fork because SQLite connections must not be carried across
    // one.
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // get EFBIG from write() instead of dying
        std::unique_ptr<SettingsStore> store = SettingsStore::Open(file);
        store->SetString("name", "kept");
        store->SetString("huge", "old");
        // Checked before the limit is set, so a broken setup is not mistaken for a badly handled
        // failure.
        if (store->GetString("name") != "kept") ::_exit(EarlierWriteFailed);
        // 256 KiB leaves room for the two small values, while the 4 MiB text below is sixteen
        // times the limit and cannot fit.
        const rlimit limit{256 * 1024, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);

        LogCapture capture;
        store->SetString("huge", std::string(4 * 1024 * 1024, 'x'));
        if (!capture.Contains(LogLevel::Error, "'huge'")) ::_exit(NotLogged);
        // The old value must come back whole: the failed write is undone, not left partly in
        // place.
        if (store->GetString("huge") != "old") ::_exit(HalfWritten);
        if (store->GetString("name") != "kept") ::_exit(OldValueLost);
        ::_exit(Passed);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit status has meaning only if the child exited by itself.
    ASSERT_TRUE(WIFEXITED(status)) << "child died by signal " << WTERMSIG(status);
    const char* outcomes[] = {"passed", "the failure was not logged with the key", "part of the write was kept",
                              "an earlier value was lost", "writing before the limit failed"};
    // The cap at 4 keeps the index inside the five texts when the child exits with some other
    // code.
    EXPECT_EQ(WEXITSTATUS(status), Passed) << outcomes[std::min(WEXITSTATUS(status), 4)];

    // And the file is still whole for the next run.
    LogCapture capture;
    const std::unique_ptr<SettingsStore> store = OpenStore();
    EXPECT_EQ(store->GetString("huge"), "old");
    // A damaged file would be reported with a warning on opening.
    EXPECT_EQ(capture.Count(LogLevel::Warning, ""), 0);
}

TEST(SettingsStoreThreadsTest, CallsFromSeveralThreadsDoNotInterfere) {
    // All threads share this one store, and with no file involved the test depends only on its
    // locking.
    const std::unique_ptr<SettingsStore> store = SettingsStore::OpenInMemory();
    EXPECT_TRUE(store->Path().empty());
    constexpr int kThreads = 4, kWrites = 500;
    std::vector<std::thread> threads;
    // Atomic because every thread may add to it.
    std::atomic<int> mismatches{0};
    for (int t = 0; t < kThreads; ++t) {
        // Takes t by value, as the loop goes on changing it while the threads run; the rest is
        // shared by reference and outlives them through the joins.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kWrites; ++i) {
                const std::string key = std::to_string(t) + "/" + std::to_string(i);
                // Each thread has its own keys and value range: thread 0 writes 0 to 499, thread 3
                // writes 1500 to 1999. A value from another thread's call therefore never looks
                // right.
                store->SetInt(key, t * kWrites + i);
                if (store->GetInt(key, -1) != t * kWrites + i) ++mismatches;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches, 0);
    // The last write of the last thread, 3 * 500 + 499 = 1999, read back from the main thread.
    EXPECT_EQ(store->GetInt("3/499", -1), 3 * kWrites + 499);
}

}  // namespace
}  // namespace hh
