#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace hh {

enum class ParticleBlend { Alpha, Additive };
enum class ParticleShape { Cone, Sphere, Box };

// A number of particles let out all at once, `time` seconds into each cycle of the emitter.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

// Soft round sprites let out from its object and moved in game time: dust in a torch beam, rain,
// sparks, a muzzle flash. Particles live in world space once let out. Each frame's particles of
// one system are drawn in one batch after the scene's surfaces, facing the camera, without writing
// depth; alpha-blended systems are drawn farthest particle first, additive ones in any order.
//
// Ranges (x to y) are drawn uniformly per particle. Colour and size go from their start to their
// end value over each particle's life. The emitter runs cycles of `duration` seconds: `rate`
// particles per second and its bursts, once, or for ever when `looping`.
class ParticleSystem : public Component {
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
    };

    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    int maxParticles = 1000;
    float rate = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    glm::vec2 lifetime{1.0f, 2.0f};  // seconds
    glm::vec2 speed{0.5f, 1.0f};     // metres per second, along the shape's direction
    glm::vec2 startSize{0.05f, 0.1f};  // metres across
    float endSizeScale = 1.0f;         // the size at the end of its life, as a share of its start
    glm::vec4 startColour{1.0f};       // sRGB and alpha
    glm::vec4 endColour{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec3 gravity{0.0f};  // metres per second squared, world axes
    float drag = 0.0f;        // per second
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25.0f;  // degrees from the object's forward axis (+Z) to the cone's side
    float radius = 0.05f;     // of the cone's base or the sphere
    glm::vec3 boxSize{1.0f};  // particles start anywhere inside it, heading along +Z
    ParticleBlend blend = ParticleBlend::Alpha;
    // Seconds: each particle is drawn long, back along its travel as far as it goes in this time
    // (rain falling in streaks); 0 draws round discs.
    float streak = 0.0f;

    ParticleSystem();
    ~ParticleSystem() override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Starts a cycle from its beginning; the particles already out live on.
    void Play();
    // Lets out no more particles; those out live their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // From Play until Stop, or until a one-shot emitter's cycle is over and its last particle gone.
    bool IsPlaying() const;
    void Emit(int count);
    // Moves the system on by `deltaTime` seconds (Update does so with the frame's game time).
    void Simulate(float deltaTime);

    const std::vector<Particle>& Particles() const { return particles_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    glm::vec4 ColourOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    // Every enabled system on an active object, in the order they were switched on.
    static const std::vector<ParticleSystem*>& AllEnabled();

private:
    float Draw(const glm::vec2& range);
    void EmitOne();
    void Age(float deltaTime);

    std::vector<Particle> particles_;
    std::minstd_rand random_;
    float cycleTime_ = 0.0f;
    float owed_ = 0.0f;  // particles owed by the rate, carried between frames
    bool emitting_ = false;
    bool playing_ = false;
};

}  // namespace hh
