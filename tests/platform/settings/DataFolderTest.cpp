/*
 * Checks how the data folder is chosen from an override, XDG_DATA_HOME and HOME, and how it is
 * then created on disk. Choosing works on a plain struct of sources, so most cases need no
 * environment at all; one test changes the real variables and restores them. Failures come back as
 * a result with an error text rather than as an exception.
 */
#include "platform/settings/DataFolder.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace hh {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderTest, ResolvesByPrecedence) {
    struct Case {
        const char* name;
        DataFolderSources sources;
        fs::path expected;  // empty: an error is expected
    };
    // Sources are listed as override, XDG_DATA_HOME, HOME. An override is used as it is, while the
    // other two get a subfolder added: /xdg becomes /xdg/hollowhouse. Relative values of those two
    // count as unset, so "xdg" falls through to HOME, and a relative HOME leaves nothing to use.
    const Case cases[] = {
        {"override wins over everything", {"/games/hh", "/xdg", "/home/p"}, "/games/hh"},
        {"relative override is taken from the working directory", {"saves/../saves2", "/xdg", "/home/p"},
         fs::current_path() / "saves2"},
        {"XDG_DATA_HOME", {{}, "/xdg", "/home/p"}, "/xdg/hollowhouse"},
        {"only HOME", {{}, {}, "/home/p"}, "/home/p/.local/share/hollowhouse"},
        {"relative XDG_DATA_HOME is ignored", {{}, "xdg", "/home/p"}, "/home/p/.local/share/hollowhouse"},
        {"nothing set", {{}, {}, {}}, {}},
        {"only a relative HOME", {{}, {}, "home/p"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFolderResult result = ResolveDataFolder(c.sources);
        if (c.expected.empty()) {
            EXPECT_FALSE(result.Ok());
            EXPECT_TRUE(result.folder.empty());
            // The message has to name the option with which the user can get out of this.
            EXPECT_NE(result.error.find("--data-dir"), std::string::npos) << result.error;
        } else {
            EXPECT_TRUE(result.Ok()) << result.error;
            // Paths compare by their elements, not by what they point to, so "saves/../saves2"
            // must come back absolute and with the ".." resolved.
            EXPECT_EQ(result.folder, c.expected);
        }
    }
}

TEST(DataFolderTest, FromEnvironmentReadsXdgAndHome) {
    // Restores the two variables however the test ends.
    struct SavedVariable {
        const char* name;
        std::optional<std::string> value;
        explicit SavedVariable(const char* n) : name(n) {
            // Copied into a string, because a later setenv may invalidate the pointer from getenv.
            // An unset variable leaves value empty, and the destructor then unsets it again
            // instead of setting it to "".
            if (const char* v = std::getenv(n)) value = v;
        }
        ~SavedVariable() { value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name); }
    };
    const SavedVariable xdg("XDG_DATA_HOME"), home("HOME");

    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    ::setenv("HOME", "/home/p", 1);
    DataFolderSources sources = DataFolderSources::FromEnvironment("/override");
    EXPECT_EQ(sources.overrideDir, "/override");
    EXPECT_EQ(sources.xdgDataHome, "/xdg");
    EXPECT_EQ(sources.home, "/home/p");

    ::unsetenv("XDG_DATA_HOME");
    sources = DataFolderSources::FromEnvironment();
    EXPECT_TRUE(sources.overrideDir.empty());
    EXPECT_TRUE(sources.xdgDataHome.empty());
    EXPECT_EQ(ResolveDataFolder(sources).folder, "/home/p/.local/share/hollowhouse");
}

TEST(DataFolderTest, PrepareCreatesMissingParentsAndAcceptsAnExistingFolder) {
    const test::TempDir temp;
    // Neither a nor b exists yet, so three levels have to be created, counting hollowhouse.
    const DataFolderSources sources{{}, (temp / "a" / "b").string(), {}};

    // The first run creates the folder, the second finds it in place and must succeed just the
    // same.
    for (int run = 0; run < 2; ++run) {
        const DataFolderResult result = PrepareDataFolder(sources);
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(result.folder, temp / "a" / "b" / "hollowhouse");
        EXPECT_TRUE(fs::is_directory(result.folder));
    }
}

TEST(DataFolderTest, PrepareReportsAFileInTheWay) {
    const test::TempDir temp;
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // cases run.
    std::ofstream(temp / "blocker") << "not a folder";

    const struct {
        const char* name;
        fs::path overrideDir;
    } cases[] = {
        {"the folder itself is a file", temp / "blocker"},
        {"a parent is a file", temp / "blocker" / "hollowhouse"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFolderResult result = PrepareDataFolder(DataFolderSources{c.overrideDir, {}, {}});
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.error.find(c.overrideDir.string()), std::string::npos) << result.error;
    }
    // With no sources at all, the failure to choose a folder must come through as a failure to
    // prepare one.
    const DataFolderResult unresolved = PrepareDataFolder(DataFolderSources{});
    EXPECT_FALSE(unresolved.Ok());
}

}  // namespace
}  // namespace hh
