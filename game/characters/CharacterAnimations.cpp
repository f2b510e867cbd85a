/*
 * Finds clip and controller files by a character's name and puts the components that play them on
 * a model. The two Add functions fetch through CharacterClips and CharacterController, which load
 * a file on first use, so nothing has to be loaded beforehand.
 */
#include "game/characters/CharacterAnimations.h"

#include <map>

#include "platform/anim/AnimationFiles.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hh {
namespace {

std::filesystem::path AnimPath(const std::string& file) { return Assets::Path("data/characters/anim/" + file); }

// A file is stored even when it has errors, so a bad one is neither read nor logged again. The
// references handed out stay good as more files are added, because std::map does not move its
// entries.
template <class File, class Load>
const File& Cached(std::map<std::string, File>& cache, const std::string& file, Load load) {
    const auto found = cache.find(file);
    if (found != cache.end()) return found->second;
    File loaded = load(AnimPath(file));
    for (const std::string& error : loaded.errors) Debug::LogError("Animation: " + error);
    return cache.emplace(file, std::move(loaded)).first->second;
}

}  // namespace

const ClipFile& CharacterClips(const std::string& name) {
    static std::map<std::string, ClipFile> cache;
    return Cached(cache, name + ".clips.json", LoadClipFile);
}

const ControllerFile& CharacterController(const std::string& name) {
    static std::map<std::string, ControllerFile> cache;
    return Cached(cache, name + ".controller.json", LoadControllerFile);
}

ClipPlayer& AddCharacterClips(GameObject& model, const std::string& name) {
    ClipPlayer& player = model.AddComponent<ClipPlayer>();
    for (const auto& clip : CharacterClips(name).library.clips) player.AddClip(clip);
    return player;
}

// The Animator is added even when there is no controller to give it, so the caller gets a
// component either way.
Animator& AddCharacterController(GameObject& model, const std::string& name) {
    Animator& animator = model.AddComponent<Animator>();
    if (const ControllerFile& file = CharacterController(name); file.controller) animator.SetController(file.controller);
    return animator;
}

}  // namespace hh
