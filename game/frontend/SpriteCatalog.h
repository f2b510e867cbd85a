#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Sprite.h"

namespace hh {

// Every sprite of the menus, as tools/imagegen draws it into the asset folder's "sprites/". The
// generator makes exactly these, at these sizes, so a name here always has its picture.
struct SpriteInfo {
    std::string_view name;
    int width;
    int height;
};

inline constexpr SpriteInfo kSpriteCatalog[] = {
    {"logo", 1024, 384},         {"menu_background", 960, 540}, {"panel_background", 512, 512},
    {"button_face", 384, 128},   {"button_tile", 256, 256},     {"bar_frame", 512, 64},
    {"bar_fill", 512, 64},       {"icon_music_on", 128, 128},   {"icon_music_off", 128, 128},
    {"icon_sound_on", 128, 128}, {"icon_sound_off", 128, 128},  {"icon_lock", 128, 128},
    {"icon_coin", 128, 128},     {"icon_back", 128, 128},       {"icon_settings", 128, 128},
    {"icon_info", 128, 128},     {"icon_play", 256, 256},
    // The on-screen controls in a level.
    {"touch_stick", 256, 256},   {"touch_thumb", 128, 128},     {"touch_fire", 256, 256},
    {"touch_jump", 192, 192},    {"touch_crouch", 192, 192},    {"touch_use", 192, 192},
    {"touch_run", 192, 192},     {"touch_view", 128, 128},      {"touch_pause", 128, 128},
};

inline const SpriteInfo* FindSprite(std::string_view name) {
    for (const SpriteInfo& sprite : kSpriteCatalog)
        if (sprite.name == name) return &sprite;
    return nullptr;
}

// The sprite of that catalog name, at "sprites/<name>.png"; a name outside the catalog gets a
// plain rectangle of no size rather than a path to a file that is never made.
inline SpritePtr MenuSprite(std::string_view name) {
    const SpriteInfo* info = FindSprite(name);
    if (!info) return MakeSprite(std::string(name));
    return MakeSprite(std::string(name), "sprites/" + std::string(name) + ".png",
                      {static_cast<float>(info->width), static_cast<float>(info->height)});
}

}  // namespace hh
