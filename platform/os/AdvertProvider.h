#pragma once

#include <string_view>

namespace hh {

// Whatever shows the adverts on this platform: an advert network's SDK on Android, a stand-in on
// the desktop. Placements name the moment of the request ("pause", "level end"...) for the network's
// reports; an empty one is the default placement.
class AdvertProvider {
public:
    virtual ~AdvertProvider();

    // Asks for a full-screen advert. Providers show it when they have one ready and otherwise let
    // the request go: the game never waits on an advert.
    virtual void RequestInterstitial(std::string_view placement) = 0;
};

}  // namespace hh
