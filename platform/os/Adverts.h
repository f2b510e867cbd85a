#pragma once

#include <memory>
#include <string_view>

#include "platform/os/AdvertProvider.h"

namespace hh {

// The advert service as game code calls it. Until the app installs the platform's provider, a
// DesktopAdvertProvider answers. Main thread only.
class Adverts {
public:
    static void RequestInterstitial(std::string_view placement = {});

    // Replaces the provider; nullptr goes back to a fresh desktop one.
    static void SetProvider(std::unique_ptr<AdvertProvider> provider);
    static AdvertProvider& Provider();
};

}  // namespace hh
