/*
 * Gives a component its names, its enabled switch and its table of methods callable by name, and
 * passes timing work on to the engine. Tasks go to the engine's task scheduler, delayed calls to
 * its call list, which comes back through CallMethod when one is due. Most of this reaches the
 * engine through owner_, which is still null while a constructor runs; ExposeMethod does not need
 * it and can be used there.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hh {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform; }

void Component::SetEnabled(bool enabled) {
    // Setting the current value again does nothing, so the engine is told only of real changes.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    owner_->engine().RefreshEnabled(*this);
}

// owner_ is tested because it is null until the component is attached to an object.
bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

std::string Component::TypeName() const { return TypeNameOf(typeid(*this)); }

std::string TypeNameOf(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter. If it fails, the
    // raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Log lines read better without namespaces.
    if (name.find('<') == std::string::npos) {
        // "hh::AudioSource" becomes "AudioSource". Template names are left whole, since the last
        // "::" may lie inside the arguments and the cut would leave a fragment such as "Key>".
        const std::size_t last = name.rfind("::");
        if (last != std::string::npos) name.erase(0, last + 2);
    }
    return name;
}

std::string Component::DisplayName() const { return TypeName() + " on '" + (owner_ ? owner_->name : "?") + "'"; }

TaskHandle Component::StartTask(Task task) { return StartTask("", std::move(task)); }

TaskHandle Component::StartTask(std::string name, Task task) {
    if (!owner_->ActiveInHierarchy()) {
        Log::Warning("Task '" + name + "' couldn't be started because the game object '" + owner_->name +
                     "' is inactive!");
        // The empty handle refers to no task, so passing it to StopTask does nothing.
        return {};
    }
    return TaskHandle(owner_->engine().Tasks().Start(*this, std::move(name), std::move(task)));
}

void Component::StopTask(std::string_view name) { owner_->engine().Tasks().StopNamed(*this, name); }

void Component::StopTask(const TaskHandle& handle) {
    // An expired handle is ignored, and so is one whose task belongs to another component.
    if (const auto state = handle.State().lock(); state && state->owner == this) owner_->engine().Tasks().Stop(*state);
}

void Component::StopAllTasks() { owner_->engine().Tasks().StopAllOf(*this); }

void Component::Invoke(std::string_view method, float delay) {
    Engine& engine = owner_->engine();
    // Due times are absolute game time: a delay of 0.5 at time 12 is due at 12.5. The negative
    // period marks a call that runs once.
    engine.Calls().Schedule(*this, std::string(method), engine.GetClock().gameTime + delay, -1.0);
}

void Component::InvokeRepeating(std::string_view method, float delay, float period) {
    Engine& engine = owner_->engine();
    if (period <= 0.0f) {
        Log::Warning("InvokeRepeating of " + DisplayName() + "." + std::string(method) +
                     " needs a period above 0; it runs once");
        Invoke(method, delay);
        return;
    }
    engine.Calls().Schedule(*this, std::string(method), engine.GetClock().gameTime + delay, period);
}

void Component::CancelInvoke() { owner_->engine().Calls().Cancel(*this, std::nullopt); }
void Component::CancelInvoke(std::string_view method) { owner_->engine().Calls().Cancel(*this, method); }
bool Component::IsInvoking() const { return owner_->engine().Calls().IsScheduled(*this, std::nullopt); }
bool Component::IsInvoking(std::string_view method) const { return owner_->engine().Calls().IsScheduled(*this, method); }

// Names stay unique: exposing one again replaces its function, so lookups have a single match.
void Component::ExposeMethod(std::string name, std::function<void()> method) {
    for (auto& entry : methods_) {
        if (entry.first == name) {
            entry.second = std::move(method);
            return;
        }
    }
    methods_.emplace_back(std::move(name), std::move(method));
}

bool Component::HasMethod(std::string_view method) const {
    for (const auto& entry : methods_)
        if (entry.first == method) return true;
    return false;
}

bool Component::CallMethod(std::string_view method) {
    for (const auto& entry : methods_) {
        if (entry.first != method) continue;
        const std::function<void()> call = entry.second;  // the call may expose or replace methods
        Engine::SafeCall(*this, entry.first.c_str(), call);
        // True says only that the name was found; DelayedCalls drops a call when it gets false.
        return true;
    }
    return false;
}

}  // namespace hh
