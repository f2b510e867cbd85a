#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"

namespace hh {

// Scrolls the main texture ("_MainTex", our materials' one texture) of its object's renderer
// sideways, `scrollSpeed` texture widths per second of game time: a laser's beam crawling along.
class MoveLaser : public Component {
public:
    static constexpr const char* kTextureProperty = "_MainTex";

    void Start() override;
    void Update() override;

    float scrollSpeed = 0.5f;

private:
    Ref<MeshRenderer> rend;
};

}  // namespace hh
