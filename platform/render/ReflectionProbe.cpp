/*
 * Keeps the process-wide list of enabled probes and records requests for a new picture:
 * RenderProbe draws nothing itself, it only raises pending_ and the request count, which
 * detail::ProbeSet can reach as a friend.
 */
#include "platform/render/ReflectionProbe.h"

#include "platform/render/detail/ComponentList.h"

namespace hh {
namespace {

detail::ComponentList<ReflectionProbe>& EnabledList() {
    static detail::ComponentList<ReflectionProbe> list;
    return list;
}

}  // namespace

ReflectionProbe::~ReflectionProbe() { EnabledList().Remove(this); }

void ReflectionProbe::OnEnable() { EnabledList().Add(this); }

void ReflectionProbe::OnDisable() { EnabledList().Remove(this); }

void ReflectionProbe::RenderProbe() {
    pending_ = true;
    ++requests_;
}

const std::vector<ReflectionProbe*>& ReflectionProbe::AllEnabled() { return EnabledList().Items(); }

}  // namespace hh
