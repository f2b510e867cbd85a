#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/characters/BodyDescription.h"

namespace hh {

// The bodies of a body file, by name, and what was wrong with it ("file: field: expected ...").
// A body with anything malformed in it is left out whole, rather than built with a limb missing;
// the other bodies still load.
struct BodyCatalog {
    std::map<std::string, BodyDescription> bodies;
    std::vector<std::string> errors;

    const BodyDescription* Find(const std::string& bodyName) const;
};

inline constexpr const char* kBodiesAsset = "data/characters/bodies.json";

BodyCatalog ParseBodies(std::string_view text, std::string sourceName);
BodyCatalog LoadBodies(const std::filesystem::path& file);

// The game's bodies, read from kBodiesAsset the first time they are asked for; the file's errors
// are logged then, once.
const BodyCatalog& GameBodies();
// The game's body of that name; an unknown name logs an error and answers null.
const BodyDescription* FindGameBody(const std::string& bodyName);

}  // namespace hh
