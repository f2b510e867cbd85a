#include "game/frontend/CompanyInfo.h"

#include "platform/os/InstalledApps.h"
#include "platform/os/UrlOpener.h"

namespace hh {

CompanyInfo::CompanyInfo() {
    ExposeMethod("LikeUsFaceBook", [this] { LikeUsFaceBook(); });
    ExposeMethod("LikeUsTwitter", [this] { LikeUsTwitter(); });
    ExposeMethod("LikeUsYoutube", [this] { LikeUsYoutube(); });
}

void CompanyInfo::LikeUsFaceBook() {
    OpenAppOrWeb(kFacebookPackage, kFacebookAppLink, FacebookPageNumber, FacebookLink);
}

void CompanyInfo::LikeUsTwitter() { OpenAppOrWeb(kTwitterPackage, kTwitterAppLink, TwitterPageId, TwitterLink); }

void CompanyInfo::LikeUsYoutube() {
    if (YoutubeLink) Url::Open(*YoutubeLink);
}

bool CompanyInfo::checkPackageAppIsPresent(std::string_view package) const {
    return InstalledApps::IsInstalled(package);
}

// Once the app link is chosen there is no falling back to the web: the opener's own refusal is the
// platform's answer.
void CompanyInfo::OpenAppOrWeb(std::string_view package, const char* appLink, const std::optional<std::string>& id,
                               const std::optional<std::string>& web) const {
    if (!web && !id) return;
    if (checkPackageAppIsPresent(package))
        Url::Open(appLink + id.value_or(""));
    else if (web)
        Url::Open(*web);
}

}  // namespace hh
