#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace hh {
namespace {

// Null covers both a missing engine and an engine without an InputSystem, so callers need one
// check.
const InputSystem* System() {
    const Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<InputSystem>() : nullptr;
}

// The pointer leads into the live state, so read it at once and don't store it. An unknown name
// also ends as null, which the callers turn into false.
const ControlState* Button(std::string_view name) {
    const InputSystem* system = System();
    if (!system) return nullptr;
    const auto button = system->FindButton(name);
    return button ? &system->State().Button(*button) : nullptr;
}

// The name is looked up on each call. One AxisState holds both the smoothed and the raw value, so
// GetAxis and GetAxisRaw differ just in the field they read.
const AxisState* Axis(std::string_view name) {
    const InputSystem* system = System();
    if (!system) return nullptr;
    const auto axis = system->FindAxis(name);
    return axis ? &system->State().Axis(*axis) : nullptr;
}

const ControlState* KeyControl(Key key) {
    const InputSystem* system = System();
    return system ? &system->State().KeyControl(key) : nullptr;
}

const PointerState* Pointer() {
    const InputSystem* system = System();
    return system ? &system->State().Pointer() : nullptr;
}

}  // namespace

float Input::GetAxis(std::string_view name) {
    const AxisState* a = Axis(name);
    return a ? a->smoothed : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    const AxisState* a = Axis(name);
    return a ? a->raw : 0.0f;
}

bool Input::GetButton(std::string_view name) {
    const ControlState* c = Button(name);
    return c && c->held;
}

bool Input::GetButtonDown(std::string_view name) {
    const ControlState* c = Button(name);
    return c && c->down;
}

bool Input::GetButtonUp(std::string_view name) {
    const ControlState* c = Button(name);
    return c && c->up;
}

bool Input::GetKey(Key key) {
    const ControlState* c = KeyControl(key);
    return c && c->held;
}

bool Input::GetKeyDown(Key key) {
    const ControlState* c = KeyControl(key);
    return c && c->down;
}

bool Input::GetKeyUp(Key key) {
    const ControlState* c = KeyControl(key);
    return c && c->up;
}

bool Input::PointerHeld() {
    const PointerState* p = Pointer();
    return p && p->control.held;
}

bool Input::PointerDown() {
    const PointerState* p = Pointer();
    return p && p->control.down;
}

bool Input::PointerUp() {
    const PointerState* p = Pointer();
    return p && p->control.up;
}

glm::vec2 Input::PointerPosition() {
    const PointerState* p = Pointer();
    return p ? p->position : glm::vec2(0.0f);
}

glm::vec2 Input::PointerDelta() {
    const PointerState* p = Pointer();
    return p ? p->delta : glm::vec2(0.0f);
}

int Input::TouchCount() {
    const InputSystem* system = System();
    return system ? system->State().TouchCount() : 0;
}

void Input::SetPointerCaptured(bool captured) {
    const Engine* engine = Engine::CurrentOrNull();
    if (InputSystem* system = engine ? engine->GetSystem<InputSystem>() : nullptr) system->SetPointerCaptured(captured);
}

bool Input::PointerCaptured() {
    const InputSystem* system = System();
    return system && system->PointerCaptured();
}

}  // namespace hh
