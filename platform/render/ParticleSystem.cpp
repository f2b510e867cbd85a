/*
 * Moves particles on the CPU: Update hands the frame's game time to Simulate, which first ages the
 * living ones, then lets out new ones from the rate and the bursts, each built by EmitOne in world
 * space. Two flags steer this: emitting_ says whether new particles are due, and playing_ lasts
 * until a one-shot system's last particle has died. Enabled systems sit in one list shared by the
 * process, which AllEnabled exposes.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/detail/ComponentList.h"

namespace hh {
namespace {

detail::ComponentList<ParticleSystem>& EnabledList() {
    static detail::ComponentList<ParticleSystem> list;
    return list;
}

}  // namespace

// Each system draws from its own generator, so effects never shift the game's random numbers.
ParticleSystem::ParticleSystem() : random_(static_cast<std::uint32_t>(InstanceId() * 2654435761u + 1u)) {}

// A destroyed system left in the list would be a dangling pointer for whoever walks AllEnabled.
ParticleSystem::~ParticleSystem() { EnabledList().Remove(this); }

void ParticleSystem::OnEnable() { EnabledList().Add(this); }

void ParticleSystem::OnDisable() { EnabledList().Remove(this); }

void ParticleSystem::Start() {
    if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Play() {
    cycleTime_ = 0.0f;
    owed_ = 0.0f;
    emitting_ = true;
    playing_ = true;
    // Bursts at the cycle's very start go out now, not a frame late.
    for (const ParticleBurst& burst : bursts)
        if (burst.time <= 0.0f) Emit(burst.count);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

bool ParticleSystem::IsPlaying() const { return playing_; }

void ParticleSystem::Emit(int count) {
    // The cap is checked before each particle, so a large count is cut short: with 995 alive and
    // maxParticles at 1000, Emit(10) adds 5.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

float ParticleSystem::Draw(const glm::vec2& range) {
    const float unit = std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
    return range.x + (range.y - range.x) * unit;
}

void ParticleSystem::EmitOne() {
    glm::vec3 local{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    switch (shape) {
    case ParticleShape::Cone: {
        const float turn = glm::radians(Draw({0.0f, 360.0f}));
        const float spread = glm::radians(std::clamp(coneAngle, 0.0f, 89.0f)) * std::sqrt(Draw({0.0f, 1.0f}));
        // The square root fills the disc evenly: half the draws land beyond 0.71 of the radius,
        // where half the area lies.
        const float out = std::sqrt(Draw({0.0f, 1.0f}));
        local = glm::vec3(std::cos(turn), std::sin(turn), 0.0f) * (radius * out);
        direction = {std::cos(turn) * std::sin(spread), std::sin(turn) * std::sin(spread), std::cos(spread)};
        break;
    }
    case ParticleShape::Sphere: {
        glm::vec3 v;
        // Points outside the unit ball are drawn again, which fills the ball evenly; so are points
        // almost at its centre, which have no usable direction to normalise.
        do {
            v = {Draw({-1.0f, 1.0f}), Draw({-1.0f, 1.0f}), Draw({-1.0f, 1.0f})};
        } while (glm::dot(v, v) > 1.0f || glm::dot(v, v) < 1e-6f);
        direction = glm::normalize(v);
        local = v * radius;
        break;
    }
    case ParticleShape::Box:
        local = glm::vec3(Draw({-0.5f, 0.5f}), Draw({-0.5f, 0.5f}), Draw({-0.5f, 0.5f})) * boxSize;
        break;
    }
    const Transform& t = transform();
    Particle particle;
    particle.position = t.TransformPoint(local);
    // Normalised after the transform, so that the drawn speed alone sets how fast it goes.
    particle.velocity = glm::normalize(t.TransformDirection(direction)) * Draw(speed);
    // The floor keeps ColourOf and SizeOf from dividing by zero.
    particle.lifetime = std::max(Draw(lifetime), 1e-3f);
    particle.size = std::max(Draw(startSize), 0.0f);
    particles_.push_back(particle);
}

void ParticleSystem::Age(float deltaTime) {
    // This form stays between 0 and 1 however long the step: drag 2 over 0.5 s keeps 1 / (1 + 1),
    // half the velocity.
    const float kept = drag > 0.0f ? 1.0f / (1.0f + drag * deltaTime) : 1.0f;
    for (Particle& particle : particles_) {
        particle.age += deltaTime;
        particle.velocity = (particle.velocity + gravity * deltaTime) * kept;
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Simulate(float deltaTime) {
    // The negated test turns away NaN as well as zero and negative steps.
    if (!(deltaTime > 0.0f)) return;
    Age(deltaTime);
    if (!emitting_) {
        if (particles_.empty()) playing_ = false;
        return;
    }
    // With a cycle of zero length the loop below would never use up its time.
    const float cycle = std::max(duration, 1e-3f);
    float left = deltaTime;
    while (left > 0.0f && emitting_) {
        // A step ends at the cycle's end at the latest: with duration 5 and cycleTime_ 4.9, a 0.3
        // s frame runs 0.1 s, wraps, then runs 0.2 s.
        const float step = std::min(left, cycle - cycleTime_);
        const float from = cycleTime_;
        cycleTime_ += step;
        left -= step;
        owed_ += std::max(rate, 0.0f) * step;
        // Whole particles go out and the fraction waits: at rate 10 and 0.016 s a frame, owed_
        // grows by 0.16 and the first leaves on the seventh frame.
        const int due = static_cast<int>(owed_);
        owed_ -= static_cast<float>(due);
        Emit(due);
        // Open at the start and closed at the end, so a burst on the border of two steps goes out
        // once. Time 0 never matches here, which is why Play and the wrap below let those bursts
        // out.
        for (const ParticleBurst& burst : bursts)
            if (burst.time > from && burst.time <= cycleTime_) Emit(burst.count);
        if (cycleTime_ >= cycle) {
            if (looping) {
                cycleTime_ = 0.0f;
                for (const ParticleBurst& burst : bursts)
                    if (burst.time <= 0.0f) Emit(burst.count);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

glm::vec4 ParticleSystem::ColourOf(const Particle& particle) const {
    return glm::mix(startColour, endColour, std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.size * glm::mix(1.0f, endSizeScale, std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f));
}

const std::vector<ParticleSystem*>& ParticleSystem::AllEnabled() { return EnabledList().Items(); }

}  // namespace hh
