#pragma once

#include "platform/os/AdvertProvider.h"

namespace hh {

// The desktop has no advert network: it shows nothing, and logs each request so that runs and tests
// can see when the game would have shown one.
class DesktopAdvertProvider : public AdvertProvider {
public:
    void RequestInterstitial(std::string_view placement) override;

    int InterstitialRequests() const { return interstitialRequests_; }

private:
    int interstitialRequests_ = 0;
};

}  // namespace hh
