/*
 * Gives components pooled memory and passes their requests on to the engine they run on. Slots
 * come from size classes shared by the whole process under one lock; over-aligned types use the
 * heap instead. Enabling, tasks and delayed calls go through owner_ to the engine's lifecycle
 * code, task scheduler and call schedule, so a component needs an owner before it uses them.
 * Methods exposed by name sit in a table in each component, searched in order when a call by name
 * arrives.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hh {
namespace {

// Size classes of 16 bytes up to 512; larger components come from the heap. Freed memory goes back
// to its class and is handed out again; blocks are never returned. The sanitizers see plain heap
// memory, so they still catch a component used after its removal.
class ComponentMemory {
public:
    static ComponentMemory& Get() {
        static ComponentMemory* memory = new ComponentMemory;  // outlives every static that holds components
        return *memory;
    }

    // A freed slot of the class is used first, then the current block is cut further, and a new
    // block is begun when the rest is too short. A 40-byte component falls in class 2 and takes 48
    // bytes; a block gives 1365 such slots, and the 16 bytes left over are given up.
    void* Allocate(std::size_t size) {
        if (!Pooled(size)) return ::operator new(size);
        const std::lock_guard lock(mutex_);
        SizeClass& sizeClass = classes_[ClassOf(size)];
        if (FreeSlot* slot = sizeClass.free) {
            sizeClass.free = slot->next;
            return slot;
        }
        const std::size_t slotSize = (ClassOf(size) + 1) * kGranule;
        if (sizeClass.left < slotSize) {
            sizeClass.next = static_cast<std::byte*>(::operator new(kBlockBytes));
            sizeClass.left = kBlockBytes;
        }
        void* slot = sizeClass.next;
        sizeClass.next += slotSize;
        sizeClass.left -= slotSize;
        return slot;
    }

    // The size must be the one given to Allocate, since it alone picks the class; the virtual
    // destructor makes delete pass the size of the real type, even through a base pointer.
    void Free(void* memory, std::size_t size) noexcept {
        if (!memory) return;
        if (!Pooled(size)) {
            ::operator delete(memory);
            return;
        }
        const std::lock_guard lock(mutex_);
        SizeClass& sizeClass = classes_[ClassOf(size)];
        sizeClass.free = new (memory) FreeSlot{sizeClass.free};
    }

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    struct SizeClass {
        std::byte* next = nullptr;
        std::size_t left = 0;
        FreeSlot* free = nullptr;
    };
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 512;
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    // Allocate and Free must get the same answer for a size, or heap memory would end up in a free
    // list. Size 0 is refused because ClassOf subtracts 1 from an unsigned number.
    static bool Pooled(std::size_t size) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        (void)size;
        return false;
#else
        return size > 0 && size <= kLargest;
#endif
    }
    // Sizes 1 to 16 give class 0, 17 to 32 class 1, and 512 gives 31, the last entry of classes_.
    static std::size_t ClassOf(std::size_t size) { return (size - 1) / kGranule; }

    std::mutex mutex_;
    SizeClass classes_[kLargest / kGranule];
};

}  // namespace

void* Component::operator new(std::size_t size) { return ComponentMemory::Get().Allocate(size); }

void Component::operator delete(void* memory, std::size_t size) noexcept { ComponentMemory::Get().Free(memory, size); }

void* Component::operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }

void Component::operator delete(void* memory, std::size_t /*size*/, std::align_val_t alignment) noexcept {
    ::operator delete(memory, alignment);
}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform; }

// The flag changes before RefreshEnabled, which reads it and runs OnEnable or OnDisable before
// this returns. Setting the value it already has runs no step.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    owner_->engine().RefreshEnabled(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

std::string Component::TypeName() const { return TypeNameOf(typeid(*this)); }

std::string TypeNameOf(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Log lines read better without namespaces.
    if (name.find('<') == std::string::npos) {
        // A name with template arguments is kept whole, since its last '::' may lie inside them:
        // 'hh::SoundManager' becomes 'SoundManager', but 'hh::Box<hh::Item>' would be cut to
        // 'Item>'.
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
        return {};
    }
    return TaskHandle(owner_->engine().Tasks().Start(*this, std::move(name), std::move(task)));
}

void Component::StopTask(std::string_view name) { owner_->engine().Tasks().StopNamed(*this, name); }

void Component::StopTask(const TaskHandle& handle) {
    // A handle whose task is gone locks to null, and one from another component is ignored, so a
    // component can stop only its own tasks.
    if (const auto state = handle.State().lock(); state && state->owner == this) owner_->engine().Tasks().Stop(*state);
}

void Component::StopAllTasks() { owner_->engine().Tasks().StopAllOf(*this); }

// The delay counts in game time: called at 12.0 with a delay of 1.5, the call is due at 13.5, and
// it comes no nearer while the time scale is 0. The -1.0 means once.
void Component::Invoke(std::string_view method, float delay) {
    Engine& engine = owner_->engine();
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

// An existing name gets its method replaced, so names stay unique and CallMethod can stop at the
// first match.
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
        return true;
    }
    return false;
}

}  // namespace hh
