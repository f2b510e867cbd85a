/*
 * Turns clip and controller descriptions into shared, read-only objects, collecting errors on the
 * way. The public functions open a DataReader on a file or a text and hand it to ReadClips or
 * ReadController, which descend through nested record readers. Clips come first, because a
 * controller's states look theirs up by name while they are read. Errors gather in the reader and
 * are taken out once at the end, and it is their presence that decides whether a result is handed
 * over. The two Into functions log those errors and pass good results to a component.
 */
#include "platform/anim/AnimationFiles.h"

#include <cmath>
#include <set>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/DataReader.h"

namespace hh {
namespace {

const std::vector<std::pair<std::string_view, WrapMode>> kWrapModes = {
    {"default", WrapMode::Default}, {"once", WrapMode::Once},
    {"loop", WrapMode::Loop},       {"pingpong", WrapMode::PingPong},
    {"clampforever", WrapMode::ClampForever}};

const std::vector<std::pair<std::string_view, ParameterType>> kParameterTypes = {
    {"bool", ParameterType::Bool}, {"trigger", ParameterType::Trigger},
    {"float", ParameterType::Float}, {"int", ParameterType::Int}};

const std::vector<std::pair<std::string_view, ConditionMode>> kConditionModes = {
    {"if", ConditionMode::If},           {"ifnot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
    {"less", ConditionMode::Less},       {"equals", ConditionMode::Equals}, {"notequal", ConditionMode::NotEqual}};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// ---- clips -------------------------------------------------------------------------------------

// Key times run from 0 to the clip's length, each later than the one before.
bool KeyTimeFits(DataReader& reader, const DataItem& track, std::string_view key, std::size_t index, float time,
                 float previous, float length) {
    // Callers pass -1 as the time before the first key, so a first key at 0 is accepted. With
    // length 2, the times 0, 0.5, 0.5 fail at the third, which is not later than the second. The
    // 1e-4 of slack lets a last key lie a rounding error past the end, and a NaN time fails the
    // comparisons.
    if (time >= 0.0f && time <= length + 1e-4f && time > previous) return true;
    reader.Error(track.FieldPath(key) + "[" + std::to_string(index) + "]",
                 "a time from 0 to the clip's length " + DataReader::Format(length) +
                     ", later than the key before it, found " + DataReader::Format(time));
    return false;
}

// Keys are [time, x, y, z]: a position, a scale, or a rotation as Euler degrees (Z, then X, then Y).
template <class T, class Convert>
bool ReadKeys(DataReader& reader, const DataItem& track, std::string_view key, float length, Curve<T>& curve,
              Convert convert) {
    std::vector<glm::vec4> keys;
    // Whether this list was read properly is told by the error count growing across ReadList, as
    // earlier tracks may already have left errors in the same reader.
    const std::size_t before = reader.Errors().size();
    reader.ReadList(track, key, keys);
    if (reader.Errors().size() != before) return false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const float time = keys[i].x;
        // Stops at the first key out of order, since later keys would be compared with a wrong
        // time. Keys before it are already in the curve, so the caller must discard the track on
        // false.
        if (!KeyTimeFits(reader, track, key, i, time, i == 0 ? -1.0f : keys[i - 1].x, length)) return false;
        curve.Add(time, convert(glm::vec3(keys[i].y, keys[i].z, keys[i].w)));
    }
    return true;
}

bool ReadClip(DataReader& reader, const DataItem& item, AnimationClip& clip) {
    // Results are joined with &=, which does not short-circuit, so one pass reports the faults of
    // several fields instead of just the first.
    bool ok = reader.Read(item, "name", clip.name, {.required = true});
    ok &= reader.Read(item, "length", clip.length, {.required = true, .above = 0});  // seconds
    ok &= reader.ReadChoice(item, "wrapMode", clip.wrapMode, kWrapModes);
    // Key and event times below are checked against the length, so nothing further is read until
    // the length is known to be valid.
    if (!ok) return false;
    std::set<std::string> paths;
    ok &= reader.ReadRecords(item, "tracks", clip.tracks, {}, [&](const DataItem& track, BoneTrack& bone) {
        if (!reader.Read(track, "path", bone.path, {.required = true, .mayBeEmpty = true})) return false;
        // insert gives false in second when the path is already in the set; two tracks with one
        // path would both claim the same transform.
        if (!paths.insert(bone.path).second) {
            reader.Error(track.FieldPath("path"), "a path no other track of the clip has, found " + Quoted(bone.path));
            return false;
        }
        // All three curves are read even if the first is bad, so their faults show up together.
        // Only the rotation is converted, from degrees to a quaternion; position and scale pass
        // through unchanged.
        bool read = ReadKeys(reader, track, "position", clip.length, bone.position, [](glm::vec3 v) { return v; });
        read &= ReadKeys(reader, track, "rotation", clip.length, bone.rotation, [](glm::vec3 v) { return EulerToQuat(v); });
        read &= ReadKeys(reader, track, "scale", clip.length, bone.scale, [](glm::vec3 v) { return v; });
        return read;
    });
    std::set<std::string> properties;
    ok &= reader.ReadRecords(item, "floats", clip.floats, {}, [&](const DataItem& track, FloatTrack& number) {
        if (!reader.Read(track, "property", number.property, {.required = true})) return false;
        if (!properties.insert(number.property).second) {
            reader.Error(track.FieldPath("property"),
                         "a name no other float track of the clip has, found " + Quoted(number.property));
            return false;
        }
        std::vector<glm::vec2> keys;
        const std::size_t before = reader.Errors().size();
        reader.ReadList(track, "keys", keys);
        if (reader.Errors().size() != before) return false;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Float keys are [time, value] pairs under the same time rules as the bone keys.
            if (!KeyTimeFits(reader, track, "keys", i, keys[i].x, i == 0 ? -1.0f : keys[i - 1].x, clip.length)) return false;
            number.curve.Add(keys[i].x, keys[i].y);
        }
        return true;
    });
    // Events are read into a list of their own because the file may give them in any order.
    // AddEvent then sorts them into the clip: times 0.8 and 0.2 end up as 0.2, 0.8.
    std::vector<AnimationEvent> events;
    ok &= reader.ReadRecords(item, "events", events, {}, [&](const DataItem& entry, AnimationEvent& event) {
        bool read = reader.Read(entry, "time", event.time, {.required = true, .atLeast = 0, .atMost = clip.length});
        read &= reader.Read(entry, "method", event.method, {.required = true});
        return read;
    });
    // This also runs when something above failed; the false returned below makes the clip count as
    // bad.
    for (AnimationEvent& event : events) clip.AddEvent(event.time, std::move(event.method));
    return ok;
}

ClipFile ReadClips(DataReader& reader) {
    ClipFile file;
    if (const std::optional<DataItem> root = reader.Root("an object with a list of \"clips\"")) {
        std::set<std::string> names;
        std::vector<AnimationClip> clips;
        reader.ReadRecords(*root, "clips", clips, {.required = true}, [&](const DataItem& item, AnimationClip& clip) {
            // A clip that failed to read does not enter its name, so a later clip of that name is
            // not reported as a duplicate as well.
            if (!ReadClip(reader, item, clip)) return false;
            if (names.insert(clip.name).second) return true;
            reader.Error(item.FieldPath("name"), "a name no other clip of the file has, found " + Quoted(clip.name));
            return false;
        });
        // The clips become const and shared only here, after reading is finished; from then on
        // states and players can hold the same object.
        for (AnimationClip& clip : clips) file.library.clips.push_back(std::make_shared<const AnimationClip>(std::move(clip)));
    }
    file.errors = reader.TakeErrors();
    // One bad clip empties the whole library, so callers never get part of a file.
    if (!file.errors.empty()) file.library.clips.clear();
    return file;
}

// ---- controllers -------------------------------------------------------------------------------

bool ReadTransition(DataReader& reader, const DataItem& item, AnimatorTransition& transition) {
    bool ok = reader.Read(item, "to", transition.to, {.required = true});
    float exitTime = -1.0f;
    // Has keeps a missing exitTime apart from one given as 0: when it is missing, the transition
    // keeps its own default. The -1 start value marks that no usable number came in, and the check
    // below then leaves the default in place too.
    if (item.Has("exitTime")) {
        ok &= reader.Read(item, "exitTime", exitTime, {.atLeast = 0});  // lengths of the state's clip
        if (exitTime >= 0.0f) transition.exitTime = exitTime;
    }
    ok &= reader.Read(item, "duration", transition.duration, {.atLeast = 0});  // seconds
    ok &= reader.Read(item, "canTransitionToSelf", transition.canTransitionToSelf);
    ok &= reader.ReadRecords(item, "conditions", transition.conditions, {},
                             [&](const DataItem& entry, TransitionCondition& condition) {
                                 bool read = reader.Read(entry, "parameter", condition.parameter, {.required = true});
                                 read &= reader.ReadChoice(entry, "mode", condition.mode, kConditionModes);
                                 read &= reader.Read(entry, "threshold", condition.threshold);
                                 return read;
                             });
    return ok;
}

bool ReadState(DataReader& reader, const DataItem& item, const ClipLibrary& clips, const std::string& clipSource,
               AnimatorState& state) {
    bool ok = reader.Read(item, "name", state.name, {.required = true});
    std::string clip;
    ok &= reader.Read(item, "clip", clip);
    // A state may go without a clip. A name that is given, however, must be found in the library,
    // and ok is cleared along with the error so that the failure reaches the caller.
    if (!clip.empty()) {
        // The state takes shared ownership of the clip, so it does not depend on the library
        // staying alive.
        state.clip = clips.Find(clip);
        if (!state.clip) {
            reader.Error(item.FieldPath("clip"), "one of the clips of " + clipSource + ", found " + Quoted(clip));
            ok = false;
        }
    }
    ok &= reader.Read(item, "speed", state.speed);
    ok &= reader.Read(item, "loop", state.loop);
    ok &= reader.ReadRecords(item, "transitions", state.transitions, {},
                             [&](const DataItem& entry, AnimatorTransition& t) { return ReadTransition(reader, entry, t); });
    return ok;
}

ControllerFile ReadController(DataReader& reader, const DataItem& root, ClipLibrary clips, const std::string& clipSource) {
    ControllerFile file;
    auto controller = std::make_shared<AnimatorController>();
    // The results of the reads at this level are not kept; the reader's error list is checked
    // further down instead.
    reader.Read(root, "name", controller->name, {.required = true});
    reader.ReadRecords(root, "parameters", controller->parameters, {}, [&](const DataItem& item, AnimatorParameter& p) {
        bool ok = reader.Read(item, "name", p.name, {.required = true});
        ok &= reader.ReadChoice(item, "type", p.type, kParameterTypes, {.required = true});
        // The type decides which default field is filled, so it must have been read correctly
        // before the default is looked at. Bool and Trigger share defaultBool.
        if (!ok || !item.Has("default")) return ok;
        switch (p.type) {
            case ParameterType::Bool:
            case ParameterType::Trigger: return reader.Read(item, "default", p.defaultBool);
            case ParameterType::Float: return reader.Read(item, "default", p.defaultFloat);
            case ParameterType::Int: return reader.Read(item, "default", p.defaultInt);
        }
        return ok;
    });
    reader.ReadRecords(root, "layers", controller->layers, {.required = true}, [&](const DataItem& item, AnimatorLayer& layer) {
        bool ok = reader.Read(item, "name", layer.name, {.mayBeEmpty = true});
        ok &= reader.Read(item, "weight", layer.weight, {.atLeast = 0, .atMost = 1});
        ok &= reader.Read(item, "defaultState", layer.defaultState, {.required = true});
        ok &= reader.ReadRecords(item, "states", layer.states, {.required = true},
                                 [&](const DataItem& entry, AnimatorState& state) {
                                     // The library is passed down to each state for the lookup by
                                     // name, and clipSource only serves to word the error when
                                     // that fails.
                                     return ReadState(reader, entry, clips, clipSource, state);
                                 });
        ok &= reader.ReadRecords(item, "anyState", layer.anyStateTransitions, {},
                                 [&](const DataItem& entry, AnimatorTransition& t) { return ReadTransition(reader, entry, t); });
        return ok;
    });
    // What only the whole description can tell: states that transitions and defaults name, tests
    // that fit their parameters.
    if (reader.Errors().empty())
        for (const std::string& problem : controller->Problems()) {
            // Splits a problem into the field and the expectation that Error takes separately. The
            // marker is 11 characters long, so "Base: expected a state" gives "Base" and "a
            // state". Each text from Problems has to contain the marker for this to work.
            const std::size_t colon = problem.find(": expected ");
            reader.Error(problem.substr(0, colon), problem.substr(colon + 11));
        }
    file.errors = reader.TakeErrors();
    // The controller is handed over only when no error was recorded, and is null otherwise. The
    // clips are moved no earlier than this because the state readers above still search them.
    if (file.errors.empty()) {
        file.controller = std::move(controller);
        file.clips = std::move(clips);
    }
    return file;
}

}  // namespace

// Takes the first clip whose name matches exactly, or null. The search is linear, which suits
// loading better than a lookup in every frame.
std::shared_ptr<const AnimationClip> ClipLibrary::Find(std::string_view name) const {
    for (const auto& clip : clips)
        if (clip->name == name) return clip;
    return nullptr;
}

ClipFile LoadClipFile(const std::filesystem::path& file) {
    DataReader reader = DataReader::FromFile(file, "a readable clip file");
    return ReadClips(reader);
}

ClipFile ReadClipFile(std::string_view text, std::string source) {
    DataReader reader = DataReader::FromText(text, std::move(source));
    return ReadClips(reader);
}

ControllerFile ReadControllerFile(std::string_view text, std::string source, const ClipLibrary& clips) {
    DataReader reader = DataReader::FromText(text, std::move(source));
    ControllerFile file;
    const std::optional<DataItem> root = reader.Root("an object describing a state machine");
    if (!root) {
        file.errors = reader.TakeErrors();
        return file;
    }
    // The library is copied into ReadController, so the caller's own stays intact.
    return ReadController(reader, *root, clips, "the clip library");
}

ControllerFile LoadControllerFile(const std::filesystem::path& file) {
    DataReader reader = DataReader::FromFile(file, "a readable controller file");
    ControllerFile result;
    const std::optional<DataItem> root = reader.Root("an object describing a state machine");
    std::string clipsName;
    // The clip file's name is needed before the rest of the controller can be read, since the
    // states refer to its clips. The same root is read again in full by ReadController.
    if (root) reader.Read(*root, "clips", clipsName, {.required = true});
    // clipsName is still empty when the field is missing, so this stops before the folder itself
    // would be opened as a clip file.
    if (!root || clipsName.empty()) {
        result.errors = reader.TakeErrors();
        return result;
    }
    // The name is resolved against the controller's folder, not the working directory; an absolute
    // name replaces that folder, as path joining does.
    const std::filesystem::path clipPath = file.parent_path() / clipsName;
    ClipFile clips = LoadClipFile(clipPath);
    if (!clips.Ok()) {
        // The clip file's own errors, and one here saying who needed it.
        reader.Error("clips", "a clip file that loads, found " + Quoted(clipsName));
        result.errors = reader.TakeErrors();
        // The controller's own message comes first and the clip file's errors follow it, so the
        // log names the dependant before the cause.
        result.errors.insert(result.errors.end(), clips.errors.begin(), clips.errors.end());
        return result;
    }
    return ReadController(reader, *root, std::move(clips.library), clipPath.string());
}

bool LoadClipsInto(ClipPlayer& player, const std::filesystem::path& file) {
    const ClipFile clips = LoadClipFile(file);
    for (const std::string& error : clips.errors) Log::Error(error);
    // After a bad file the library is empty, so this loop adds nothing and the player keeps the
    // clips it had.
    for (const auto& clip : clips.library.clips) player.AddClip(clip);
    return clips.Ok();
}

bool LoadControllerInto(Animator& animator, const std::filesystem::path& file) {
    const ControllerFile loaded = LoadControllerFile(file);
    for (const std::string& error : loaded.errors) Log::Error(error);
    // SetController is reached only with a good file, and its own refusal also makes the result
    // false.
    return loaded.Ok() && animator.SetController(loaded.controller);
}

}  // namespace hh
