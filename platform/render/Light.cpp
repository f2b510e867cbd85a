/*
 * Keeps the shared list of enabled lights, which OnEnable joins and OnDisable leaves.
 */
#include "platform/render/Light.h"

#include "platform/render/detail/ComponentList.h"

namespace hh {
namespace {

detail::ComponentList<Light>& EnabledList() {
    static detail::ComponentList<Light> list;
    return list;
}

}  // namespace

// A light destroyed while still listed would leave a dangling pointer.
Light::~Light() { EnabledList().Remove(this); }

void Light::OnEnable() { EnabledList().Add(this); }

void Light::OnDisable() { EnabledList().Remove(this); }

const std::vector<Light*>& Light::AllEnabled() { return EnabledList().Items(); }

}  // namespace hh
