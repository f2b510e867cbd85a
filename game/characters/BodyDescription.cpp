#include "game/characters/BodyDescription.h"

namespace hh {

const BoneDescription* BodyDescription::FindBone(const std::string& boneName) const {
    for (const BoneDescription& bone : bones)
        if (bone.name == boneName) return &bone;
    return nullptr;
}

std::string BodyDescription::PathOf(const std::string& boneName) const {
    const BoneDescription* bone = FindBone(boneName);
    if (!bone) return {};
    std::string path = bone->name;
    // Parents come before their children, so the walk up ends (a parent named after a later bone
    // is refused when the file is read).
    for (const BoneDescription* up = FindBone(bone->parent); up; up = FindBone(up->parent)) path = up->name + "/" + path;
    return path;
}

}  // namespace hh
