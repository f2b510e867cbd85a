/*
 * Hands a component's settings to the engine's render system; without one, nothing happens.
 */
#include "platform/render/SceneLighting.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace hh {
namespace {

RenderSystem* Renderer(const Component& component) { return component.gameObject().engine().GetSystem<RenderSystem>(); }

}  // namespace

void SceneLighting::OnEnable() {
    // This is a copy, so later edits to the component's settings wait for the next OnEnable.
    if (RenderSystem* render = Renderer(*this)) render->settings = settings;
}

void SceneLighting::OnDisable() {
    if (RenderSystem* render = Renderer(*this)) render->settings = RenderSettings{};
}

}  // namespace hh
