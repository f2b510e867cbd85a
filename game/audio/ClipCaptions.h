#pragma once

#include <array>
#include <string_view>

namespace hh {

// The words shown for the sounds that tell the player something: where a threat is, what moved.
// Keyed by the clip's name in ClipCatalog.h; the caption adds where the sound comes from ("left",
// "behind"...). The player's own body, the house's beds and the interface have none.
struct ClipCaption {
    std::string_view clip;
    std::string_view text;
    bool placedOnly = false;  // only when heard from a place: the player's own body plays it too
};

inline constexpr std::array kClipCaptions{
    ClipCaption{"zombieGrowl", "Zombie growling"},    // the zombies' voice, looping while one is near
    ClipCaption{"zombieAttack", "Zombie lunging"},
    ClipCaption{"zombieStep", "Running footsteps"},   // a zombie running at the player
    ClipCaption{"footstep", "Footsteps"},             // an NPC walking or running
    ClipCaption{"npcAlert", "Alarmed shout"},         // an NPC that has seen or heard the player
    ClipCaption{"gunshot", "Gunshot"},                // an armed NPC firing
    ClipCaption{"breath", "Heavy breathing", true},   // an NPC's taunt; the player's own is 2D
    ClipCaption{"openDoor", "Door creaking open"},    // house doors, the garage, the level's way out
    ClipCaption{"Thunder", "Thunder"},
    ClipCaption{"Thunder2", "Thunder"},
};

}  // namespace hh
