/*
 * Looks up a package by exact name in the list from one process-wide provider, creating the
 * desktop one when none is installed.
 */
#include "platform/os/InstalledApps.h"

#include <algorithm>
#include <utility>

namespace hh {
namespace {

std::unique_ptr<InstalledAppsProvider>& Installed() {
    static std::unique_ptr<InstalledAppsProvider> provider;
    return provider;
}

}  // namespace

// Out of line, so that the class's vtable has one home.
InstalledAppsProvider::~InstalledAppsProvider() = default;

bool InstalledApps::IsInstalled(std::string_view package) {
    // Held in a local so that the search and end() use the same vector.
    const std::vector<std::string> packages = Provider().InstalledPackages();
    return std::ranges::find(packages, package) != packages.end();
}

// Destroys the old provider, which ends references obtained from Provider().
void InstalledApps::SetProvider(std::unique_ptr<InstalledAppsProvider> provider) { Installed() = std::move(provider); }

const InstalledAppsProvider& InstalledApps::Provider() {
    std::unique_ptr<InstalledAppsProvider>& installed = Installed();
    if (!installed) installed = std::make_unique<DesktopInstalledApps>();
    return *installed;
}

}  // namespace hh
