/*
 * These tests check how the static service answers whether a package is installed, given the list
 * its current provider returns. The desktop provider returns an empty list, so the other tests
 * install one that reads a vector held by the fixture. A test can therefore change the list after
 * handing the provider over, and count how often it was read.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/os/InstalledApps.h"

namespace hh::test {
namespace {

// Holds references to the fixture's list and counter, since the service owns the provider once it
// is installed. Both must outlive it, which the fixture's destructor ensures by resetting the
// service before its members go.
class ListedApps : public InstalledAppsProvider {
public:
    explicit ListedApps(std::vector<std::string>& packages, int& asked) : packages_(packages), asked_(asked) {}
    std::vector<std::string> InstalledPackages() const override {
        // Allowed in a const method because the counter is a reference to an int outside the
        // object.
        ++asked_;
        return packages_;
    }

private:
    std::vector<std::string>& packages_;
    int& asked_;
};

// The service outlives the tests, so each one starts and ends on the desktop provider.
class InstalledAppsTest : public ::testing::Test {
protected:
    InstalledAppsTest() { InstalledApps::SetProvider(nullptr); }
    ~InstalledAppsTest() override { InstalledApps::SetProvider(nullptr); }

    void InstallList() { InstalledApps::SetProvider(std::make_unique<ListedApps>(packages, asked)); }

    std::vector<std::string> packages{"com.twitter.android", "com.facebook.katana.lite", "com.example.game"};
    int asked = 0;
};

TEST_F(InstalledAppsTest, TheDesktopKnowsOfNoAppsSoEveryCheckAnswersFalse) {
    EXPECT_TRUE(InstalledApps::Provider().InstalledPackages().empty());
    for (const char* package : {"com.facebook.katana", "com.twitter.android", ""}) EXPECT_FALSE(InstalledApps::IsInstalled(package)) << package;
}

TEST_F(InstalledAppsTest, OnlyAnExactPackageNameCounts) {
    InstallList();
    struct Case {
        const char* package;
        bool installed;
    };
    // The near misses cover a shorter prefix, different case and a trailing space, so a prefix,
    // case-blind or trimmed comparison would fail here.
    for (const Case c : {Case{"com.twitter.android", true}, Case{"com.example.game", true},
                         Case{"com.facebook.katana", false},  // only its lite sibling is there
                         Case{"com.twitter", false}, Case{"COM.TWITTER.ANDROID", false},
                         Case{"com.twitter.android ", false}, Case{"", false}}) {
        EXPECT_EQ(InstalledApps::IsInstalled(c.package), c.installed) << "'" << c.package << "'";
    }
}

TEST_F(InstalledAppsTest, TheListIsAskedForAfreshOnEveryCheck) {
    InstallList();
    EXPECT_FALSE(InstalledApps::IsInstalled("com.facebook.katana"));
    packages.push_back("com.facebook.katana");  // installed while the game runs
    EXPECT_TRUE(InstalledApps::IsInstalled("com.facebook.katana"));
    // Two checks led to two reads of the list, so no answer came from a cache.
    EXPECT_EQ(asked, 2);

    InstalledApps::SetProvider(nullptr);
    EXPECT_FALSE(InstalledApps::IsInstalled("com.facebook.katana")) << "back on the desktop";
}

}  // namespace
}  // namespace hh::test
