#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

namespace hh {

class Animator;
class ClipPlayer;

// The clips of one file, shared read-only by every character that plays them.
struct ClipLibrary {
    std::vector<std::shared_ptr<const AnimationClip>> clips;

    std::shared_ptr<const AnimationClip> Find(std::string_view name) const;
};

// What reading a file gave. A file with any fault gives nothing but its errors, each in the form
// "file: field: expected ...": a character whose file is bad stays unanimated, and the other files
// load as they are.
struct ClipFile {
    ClipLibrary library;
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

struct ControllerFile {
    std::shared_ptr<const AnimatorController> controller;
    ClipLibrary clips;  // those its states play, from the clip file it names
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

// Clip files and controller files (docs/ANIMATION.md), read through the data reader. `source`
// names the text in the messages. A controller's "clips" file is found next to it; read from text,
// the controller takes its clips from `clips` instead.
ClipFile LoadClipFile(const std::filesystem::path& file);
ClipFile ReadClipFile(std::string_view text, std::string source);
ControllerFile LoadControllerFile(const std::filesystem::path& file);
ControllerFile ReadControllerFile(std::string_view text, std::string source, const ClipLibrary& clips);

// Loads a file into a component, logging every error of a bad file; false when it was bad (the
// component is then left as it was). Characters of one kind can share one load instead: the
// results hold shared, read-only clips and controllers.
bool LoadClipsInto(ClipPlayer& player, const std::filesystem::path& file);
bool LoadControllerInto(Animator& animator, const std::filesystem::path& file);

}  // namespace hh
