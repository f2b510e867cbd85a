/*
 * Answers an advert request by counting it and writing one log line, which names the placement
 * unless that is empty.
 */
#include "platform/os/DesktopAdvertProvider.h"

#include <string>

#include "platform/core/Log.h"

namespace hh {

void DesktopAdvertProvider::RequestInterstitial(std::string_view placement) {
    ++interstitialRequests_;
    std::string line = "Advert: interstitial requested";
    if (!placement.empty()) line += " for '" + std::string(placement) + "'";
    line += " (" + std::to_string(interstitialRequests_) + " so far)";
    Log::Info(line);
}

}  // namespace hh
