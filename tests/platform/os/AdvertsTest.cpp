/*
 * These tests drive the static advert service through its public calls and look at the provider
 * behind it and at the captured log. One test asks the desktop provider for its own count and
 * matches it with the logged lines. The other installs a recording provider, sends requests to it,
 * then passes null and expects a new desktop provider whose count starts over. The provider is
 * static state shared between tests, so the fixture resets it both before and after each one.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/os/Adverts.h"
#include "platform/os/DesktopAdvertProvider.h"

namespace hh::test {
namespace {

// Writes into a vector owned by the test, because the service takes ownership of the provider and
// destroys it on a swap. The vector must outlive the provider.
class RecordingProvider : public AdvertProvider {
public:
    explicit RecordingProvider(std::vector<std::string>& placements) : placements_(placements) {}
    void RequestInterstitial(std::string_view placement) override { placements_.emplace_back(placement); }

private:
    std::vector<std::string>& placements_;
};

// Every test starts from a fresh desktop provider, since the service outlives the tests.
class AdvertsTest : public ::testing::Test {
protected:
    AdvertsTest() {
        Log::SetEcho(false);
        Adverts::SetProvider(nullptr);
    }
    ~AdvertsTest() override {
        Adverts::SetProvider(nullptr);
        Log::SetEcho(true);
    }

    LogCapture log;
};

TEST_F(AdvertsTest, DesktopCountsAndLogsEveryRequestAndShowsNothing) {
    auto* desktop = dynamic_cast<DesktopAdvertProvider*>(&Adverts::Provider());
    ASSERT_NE(desktop, nullptr) << "the desktop provider answers until the app installs another";

    Adverts::RequestInterstitial();
    Adverts::RequestInterstitial("pause");
    Adverts::RequestInterstitial();

    EXPECT_EQ(desktop->InterstitialRequests(), 3);
    EXPECT_EQ(log.Count(LogLevel::Info, "Advert: interstitial requested"), 3);
    // Requests with and without a placement share one counter, so 'pause' is number 2 and the
    // unnamed request after it is number 3.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Advert: interstitial requested (1 so far)"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Advert: interstitial requested for 'pause' (2 so far)"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Advert: interstitial requested (3 so far)"));
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

TEST_F(AdvertsTest, SwappedProviderGetsTheRequestsAndNullGoesBackToAFreshDesktop) {
    Adverts::RequestInterstitial();
    std::vector<std::string> placements;
    auto recording = std::make_unique<RecordingProvider>(placements);
    // Take the raw pointer before the move, which leaves `recording` empty.
    AdvertProvider* installed = recording.get();
    Adverts::SetProvider(std::move(recording));
    EXPECT_EQ(&Adverts::Provider(), installed);

    Adverts::RequestInterstitial("level end");
    Adverts::RequestInterstitial();
    EXPECT_EQ(placements, (std::vector<std::string>{"level end", ""}));
    EXPECT_EQ(log.Count("Advert:"), 1) << "only the desktop request before the swap is logged";

    Adverts::SetProvider(nullptr);
    auto* desktop = dynamic_cast<DesktopAdvertProvider*>(&Adverts::Provider());
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->InterstitialRequests(), 0);
    Adverts::RequestInterstitial();
    // One match comes from the request at the top of the test and one from the request just above.
    // A counter carried over would have logged a higher number here.
    EXPECT_EQ(log.Count("(1 so far)"), 2) << "the new desktop provider counts from 1 again";
}

}  // namespace
}  // namespace hh::test
