#pragma once

#include <string>
#include <vector>

namespace hh {

class Engine;
class GameObject;

// A set of objects loaded and unloaded together. A scene being built is not yet loaded: its
// objects wait for their creation steps until the engine activates it.
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex, bool loaded);

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }

    GameObject& CreateObject(std::string name);
    std::vector<GameObject*> RootObjects() const;
    std::vector<GameObject*> Objects() const;

private:
    friend class Engine;
    Engine* engine_;
    std::string name_;
    int buildIndex_;
    bool loaded_;
};

}  // namespace hh
