/*
 * Draws every number from one shared Mersenne Twister, so each call advances the sequence that the
 * others see. It starts from seed 1, so runs without InitState repeat too.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace hh {

std::mt19937& Random::Generator() {
    static std::mt19937 generator(1u);
    return generator;
}

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    std::uniform_real_distribution<float> dist(0.0f, 1.0f);
    return min + (max - min) * dist(Generator());
}

int Random::Range(int min, int maxExclusive) {
    // Returns without drawing, so an empty range leaves the sequence where it was.
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
    return dist(Generator());
}

float Random::Value() { return Range(0.0f, 1.0f); }

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Points in the cube's corners are thrown away, which keeps the density even; about 52% of
        // tries pass.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        const glm::vec3 p = InsideUnitSphere();
        const float len = glm::length(p);
        // Retries near the centre, where dividing by a tiny length would be unreliable.
        if (len > 1e-4f) return p / len;
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace hh
