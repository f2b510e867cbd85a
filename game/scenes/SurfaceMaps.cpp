#include "game/scenes/SurfaceMaps.h"

#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <string>

#include "game/scenes/SurfaceCatalog.h"
#include "platform/core/Assets.h"

namespace hh {
namespace {

struct Surfaces {
    // A surface's maps once asked for, read or being read; `ahead` when a worker reads them.
    struct Entry {
        std::shared_future<SurfaceMaps> maps;
        bool ahead = false;
    };
    std::mutex mutex;
    std::map<std::string, Entry, std::less<>> entries;
};

Surfaces& All() {
    static Surfaces surfaces;
    return surfaces;
}

std::string MapPath(std::string_view name, std::string_view map) {
    return "surfaces/" + std::string(name) + "_" + std::string(map) + ".png";
}

// Runs on a worker thread too: a missing file is left for the main thread, which says so.
SurfaceMaps Read(const std::string& name, bool quiet) {
    Texture::Options data;
    data.srgb = false;  // a normal and a roughness, not a colour
    const auto load = [&](std::string_view map, const Texture::Options& options) -> TexturePtr {
        const std::string path = MapPath(name, map);
        if (quiet && !std::filesystem::exists(Assets::Path(path))) return nullptr;
        return Texture::Load(path, options);
    };
    const SurfaceInfo* surface = FindSurface(name);
    if (surface && !surface->coloured) return {nullptr, load("maps", data), true};
    return {load("albedo", Texture::Options{}), load("normal", data)};
}

bool Complete(const SurfaceMaps& maps) { return maps.normal && (maps.albedo || maps.greyInNormal); }

std::shared_future<SurfaceMaps> ReadNow(const std::string& name) {
    std::promise<SurfaceMaps> read;
    read.set_value(Read(name, false));
    return read.get_future().share();
}

}  // namespace

const SurfaceMaps* SurfaceMapsOf(std::string_view name) {
    if (!FindSurface(name)) return nullptr;
    Surfaces& surfaces = All();
    std::lock_guard lock(surfaces.mutex);
    auto it = surfaces.entries.find(name);
    if (it == surfaces.entries.end())
        it = surfaces.entries.emplace(std::string(name), Surfaces::Entry{ReadNow(std::string(name))}).first;
    Surfaces::Entry& entry = it->second;
    if (entry.ahead) {
        const SurfaceMaps& read = entry.maps.get();
        // A worker leaves a missing file to be read again here, where the log says which.
        if (!Complete(read)) entry.maps = ReadNow(it->first);
        entry.ahead = false;
    }
    const SurfaceMaps& maps = entry.maps.get();
    return Complete(maps) ? &maps : nullptr;
}

void ReadSurfaceMapsAhead() {
    Surfaces& surfaces = All();
    std::lock_guard lock(surfaces.mutex);
    for (const SurfaceInfo& surface : kSurfaceCatalog) {
        const std::string name(surface.name);
        if (surfaces.entries.count(name) != 0) continue;
        surfaces.entries.emplace(name, Surfaces::Entry{std::async(std::launch::async, Read, name, true).share(), true});
    }
}

}  // namespace hh
