/*
 * Holds the addresses and account ids that the menu's link buttons use, as compile-time strings.
 */
#pragma once

namespace hh::menu_links {

// The pages the menu links to.
inline constexpr const char* kFacebookPage = "https://www.facebook.com/hollowhousegame";
// The ids are kept as text. The about panel hands each one over together with its page address, so
// change the two as a pair.
inline constexpr const char* kFacebookPageNumber = "104857362948571";
inline constexpr const char* kTwitterProfile = "https://twitter.com/hollowhousegame";
inline constexpr const char* kTwitterUserId = "1293847561029384756";
inline constexpr const char* kYoutubeChannel = "https://www.youtube.com/@hollowhousegame";
inline constexpr const char* kPrivacyPolicy = "https://hollowhouse.game/privacy";
inline constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=game.hollowhouse";
inline constexpr const char* kMoreGames = "https://play.google.com/store/apps/dev?id=hollowhouse";

}  // namespace hh::menu_links
