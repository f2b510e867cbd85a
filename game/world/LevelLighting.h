#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace hh {

// On a house lamp: its shade's look while lit and while unlit.
class LampShade : public Component {
public:
    Material lit;
    Material unlit;
};

// How a level finds the house's lamps: when the level's objects come out (its creation step),
// each listed lamp is put on or off without a click: its light, its shade's look (LampShade), and
// the switch that works it, which then knows the lamp's state and has its room's probe take a
// new picture. A name that is no lamp of the house is reported and left out.
class LevelLighting : public Component {
public:
    struct Lamp {
        std::string name;
        bool on = false;
    };
    std::vector<Lamp> lamps;

    void Awake() override;

    void Apply();
};

}  // namespace hh
