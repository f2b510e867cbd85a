#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneBuild.h"

namespace hh {

class Scene;

// Builds a scene's objects and components into `scene`, as a scene file would hold them.
using SceneBuilder = std::function<void(Scene& scene)>;

// The scenes of the build, by name and by build index (the order of registration).
class SceneRegistry {
public:
    struct Entry {
        std::string name;
        int buildIndex = -1;
        SceneBuilder builder;  // builds the whole scene at once
        SlicedSceneBuilder sliced;  // the same build in slices, for loads in the background; may be empty
    };

    // Returns the new scene's build index.
    int Add(std::string name, SceneBuilder builder);
    // A scene a background load builds one slice a frame; other loads build it at once, every
    // slice in a row, so it comes out the same either way.
    int AddSliced(std::string name, SlicedSceneBuilder sliced);

    const Entry* Find(std::string_view name) const;
    const Entry* Find(int buildIndex) const;
    int Count() const { return static_cast<int>(entries_.size()); }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace hh
