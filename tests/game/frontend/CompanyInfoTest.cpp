/*
 * Checks which link each social button opens, depending on the apps reported as installed and on
 * which links are set. A fake provider supplies the package list, and the base fixture's opener
 * writes a log line in place of starting a browser. Opened ties these together: it clears the log,
 * presses one button and reads the link back from the message. Both the provider and the opener
 * are global, so the fixtures put them back when a test ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FrontendFixture.h"
#include "game/frontend/CompanyInfo.h"
#include "platform/os/InstalledApps.h"

namespace hh::test {
namespace {

// Answers with a fixed list of package names, so a test decides what counts as installed without
// asking the operating system.
class FakeInstalledApps : public InstalledAppsProvider {
public:
    explicit FakeInstalledApps(std::vector<std::string> packages) : packages_(std::move(packages)) {}
    std::vector<std::string> InstalledPackages() const override { return packages_; }

private:
    std::vector<std::string> packages_;
};

class CompanyInfoTest : public FrontendFixture {
protected:
    CompanyInfoTest() {
        // All links and page ids start out set. A test that needs one missing resets that field
        // itself.
        links = &Object("CompanyInfo").AddComponent<CompanyInfo>();
        links->FacebookLink = "https://www.facebook.com/house";
        links->FacebookPageNumber = "1234";
        links->TwitterLink = "https://twitter.com/house";
        links->TwitterPageId = "5678";
        links->YoutubeLink = "https://www.youtube.com/@house";
    }
    // The provider is held outside the fixture, so a fake left in place would decide the links in
    // later tests too.
    ~CompanyInfoTest() override { InstalledApps::SetProvider(nullptr); }

    void Installed(std::vector<std::string> packages) {
        InstalledApps::SetProvider(std::make_unique<FakeInstalledApps>(std::move(packages)));
    }
    // The one link the press opened, or "" when it opened none.
    std::string Opened(void (CompanyInfo::*press)()) {
        // Without this, the message of an earlier press would be found again and counted as a
        // second link.
        log.Clear();
        (links->*press)();
        std::string opened;
        for (const LogRecord& record : log.Records()) {
            const std::string prefix = "Would open link '";
            // Only messages that begin with the prefix count, which skips the opener's refusals. A
            // refused link therefore comes back as "".
            if (record.message.rfind(prefix, 0) != 0) continue;
            EXPECT_TRUE(opened.empty()) << "one link per press";
            // Takes what stands between the two quotes: the length is the position of the closing
            // quote minus that of the prefix's end. A link that itself contains a quote would be
            // cut short there.
            opened = record.message.substr(prefix.size(), record.message.find('\'', prefix.size()) - prefix.size());
        }
        return opened;
    }

    CompanyInfo* links = nullptr;
};

TEST_F(CompanyInfoTest, TheAppsOwnLinkOpensWhenTheAppIsInstalledElseTheWebPage) {
    const struct {
        std::vector<std::string> installed;
        const char* facebook;
        const char* twitter;
    } cases[] = {
        {{}, "https://www.facebook.com/house", "https://twitter.com/house"},
        {{"com.facebook.katana"}, "fb://page/1234", "https://twitter.com/house"},
        {{"com.twitter.android", "org.example.other"}, "https://www.facebook.com/house", "twitter://user?user_id=5678"},
        {{"com.facebook.katana.lite", "com.twitter"}, "https://www.facebook.com/house", "https://twitter.com/house"},
    };
    // The last row uses near misses, one name longer than the real package and one shorter. Both
    // lead to the web page, so the names must match in full.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installed.empty() ? "nothing installed" : c.installed.front());
        Installed(c.installed);
        EXPECT_EQ(Opened(&CompanyInfo::LikeUsFaceBook), c.facebook);
        EXPECT_EQ(Opened(&CompanyInfo::LikeUsTwitter), c.twitter);
        EXPECT_EQ(Opened(&CompanyInfo::LikeUsYoutube), "https://www.youtube.com/@house") << "always the web";
    }
}

// No fake is set here, so the answer comes from the default behaviour of InstalledApps. Finding no
// app must not be logged as an error either.
TEST_F(CompanyInfoTest, OnTheDesktopNothingIsInstalledSoTheWebLinksOpen) {
    EXPECT_EQ(Opened(&CompanyInfo::LikeUsFaceBook), "https://www.facebook.com/house");
    EXPECT_EQ(Opened(&CompanyInfo::LikeUsTwitter), "https://twitter.com/house");
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(CompanyInfoTest, AnInstalledAppWithoutAPageIdGetsTheBarePrefix) {
    Installed({"com.facebook.katana"});
    // The app link is chosen because the app is installed, not because an id exists. A missing id
    // simply adds nothing after the prefix.
    links->FacebookPageNumber.reset();
    EXPECT_EQ(Opened(&CompanyInfo::LikeUsFaceBook), "fb://page/");
}

TEST_F(CompanyInfoTest, UnsetLinksOpenNothingWhileEmptyOnesGoToTheOpener) {
    links->FacebookLink.reset();
    links->FacebookPageNumber.reset();
    links->YoutubeLink.reset();
    EXPECT_EQ(Opened(&CompanyInfo::LikeUsFaceBook), "");
    EXPECT_EQ(Opened(&CompanyInfo::LikeUsYoutube), "");
    // An unset link stops before the opener is called, so not even a refusal is logged.
    EXPECT_TRUE(log.Records().empty());

    // An empty string still counts as set. It is passed on, and the opener is the one that turns
    // it down with a warning.
    links->TwitterLink = "";
    links->TwitterPageId.reset();
    Opened(&CompanyInfo::LikeUsTwitter);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refusing to open link ''")) << "the opener refuses an empty link";
}

TEST_F(CompanyInfoTest, ALinkThatIsNotAWebOrAppLinkIsRefused) {
    links->YoutubeLink = "file:///etc/passwd; rm -rf ~";
    // The refusal covers the whole string, and the warning repeats it in full, so the log shows
    // what was asked for.
    EXPECT_EQ(Opened(&CompanyInfo::LikeUsYoutube), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refusing to open link 'file:///etc/passwd; rm -rf ~'"));
}

}  // namespace
}  // namespace hh::test
