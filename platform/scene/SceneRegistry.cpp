/*
 * Keeps scenes in registration order, so an entry's position is its build index, and gives sliced
 * scenes a whole-scene builder too.
 */
#include "platform/scene/SceneRegistry.h"

namespace hh {

int SceneRegistry::Add(std::string name, SceneBuilder builder) {
    const int index = Count();
    entries_.push_back({std::move(name), index, std::move(builder)});
    return index;
}

int SceneRegistry::AddSliced(std::string name, SlicedSceneBuilder sliced) {
    // The lambda holds its own copy of `sliced`, because the original is moved into the entry
    // afterwards.
    const int index = Add(std::move(name), [sliced](Scene& scene) {
        SceneBuild build = sliced(scene);
        while (build.Step()) {
        }
    });
    entries_.back().sliced = std::move(sliced);
    return index;
}

const SceneRegistry::Entry* SceneRegistry::Find(std::string_view name) const {
    // Among duplicate names, the earliest registered wins.
    for (const Entry& entry : entries_)
        if (entry.name == name) return &entry;
    return nullptr;
}

const SceneRegistry::Entry* SceneRegistry::Find(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= Count()) return nullptr;
    // The pointer holds until a later Add, which may reallocate the entries.
    return &entries_[static_cast<std::size_t>(buildIndex)];
}

}  // namespace hh
