#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderSettings.h"

namespace hh {

// The ambient light and fog of the scene it belongs to: applied while it is enabled, and back to
// the defaults when it goes, so a dark, foggy level does not carry its night into the menus.
class SceneLighting : public Component {
public:
    RenderSettings settings;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hh
