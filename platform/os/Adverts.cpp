/*
 * Forwards advert requests to one process-wide provider, creating the desktop one when a call
 * finds none installed.
 */
#include "platform/os/Adverts.h"

#include <utility>

#include "platform/os/DesktopAdvertProvider.h"

namespace hh {
namespace {

std::unique_ptr<AdvertProvider>& Installed() {
    static std::unique_ptr<AdvertProvider> provider;
    return provider;
}

}  // namespace

void Adverts::RequestInterstitial(std::string_view placement) { Provider().RequestInterstitial(placement); }

// The old provider is destroyed here, so a reference from Provider() must not be kept across this
// call.
void Adverts::SetProvider(std::unique_ptr<AdvertProvider> provider) { Installed() = std::move(provider); }

AdvertProvider& Adverts::Provider() {
    std::unique_ptr<AdvertProvider>& installed = Installed();
    if (!installed) installed = std::make_unique<DesktopAdvertProvider>();
    return *installed;
}

}  // namespace hh
