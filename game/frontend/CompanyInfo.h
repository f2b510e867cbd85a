#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace hh {

// The follow-us buttons. Facebook and Twitter open their app's own link to the page when the app
// is installed, else the web link; YouTube always opens the web link. An unset link (no text at
// all) does nothing; an empty text is a link like any other.
class CompanyInfo : public Component {
public:
    static constexpr const char* kFacebookPackage = "com.facebook.katana";
    static constexpr const char* kTwitterPackage = "com.twitter.android";
    static constexpr const char* kFacebookAppLink = "fb://page/";
    static constexpr const char* kTwitterAppLink = "twitter://user?user_id=";

    std::optional<std::string> FacebookLink;
    std::optional<std::string> TwitterLink;
    std::optional<std::string> YoutubeLink;
    std::optional<std::string> FacebookPageNumber;
    std::optional<std::string> TwitterPageId;

    CompanyInfo();

    void LikeUsFaceBook();
    void LikeUsTwitter();
    void LikeUsYoutube();

private:
    // Off Android the package query answers that nothing is installed, so the web link opens
    // there rather than the button failing.
    bool checkPackageAppIsPresent(std::string_view package) const;
    void OpenAppOrWeb(std::string_view package, const char* appLink, const std::optional<std::string>& id,
                      const std::optional<std::string>& web) const;
};

}  // namespace hh
