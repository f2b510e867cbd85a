/*
 * Keeps one process-wide list of switched-on renderers, which the render system walks for each
 * camera it draws.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/detail/ComponentList.h"

namespace hh {
namespace {

detail::ComponentList<MeshRenderer>& EnabledList() {
    static detail::ComponentList<MeshRenderer> list;
    return list;
}

}  // namespace

MeshRenderer::MeshRenderer(MeshPtr withMesh, Material withMaterial)
    : mesh(std::move(withMesh)), material(std::move(withMaterial)) {}

// A renderer destroyed while still listed would leave a dangling pointer for the next frame.
MeshRenderer::~MeshRenderer() { EnabledList().Remove(this); }

void MeshRenderer::OnEnable() { EnabledList().Add(this); }

void MeshRenderer::OnDisable() { EnabledList().Remove(this); }

const std::vector<MeshRenderer*>& MeshRenderer::AllEnabled() { return EnabledList().Items(); }

}  // namespace hh
