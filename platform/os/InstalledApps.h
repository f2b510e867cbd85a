#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

// Whatever lists the applications installed on this device: Android's package manager (its
// getInstalledPackages, through the Java bridge, once the Android port exists), or the desktop's
// stand-in, which knows of none.
class InstalledAppsProvider {
public:
    virtual ~InstalledAppsProvider();

    // Package names such as "com.facebook.katana", as the platform reports them.
    virtual std::vector<std::string> InstalledPackages() const = 0;
};

// The desktop has no app packages, so every check answers false and the game opens web links.
class DesktopInstalledApps : public InstalledAppsProvider {
public:
    std::vector<std::string> InstalledPackages() const override { return {}; }
};

// The installed-app check as game code calls it. Until the app installs the platform's provider,
// a DesktopInstalledApps answers. Main thread only.
class InstalledApps {
public:
    // Whether an installed application has exactly that package name. The list is asked for
    // afresh each time: the player may install or remove the app while the game runs.
    static bool IsInstalled(std::string_view package);

    // Replaces the provider; nullptr goes back to the desktop one.
    static void SetProvider(std::unique_ptr<InstalledAppsProvider> provider);
    static const InstalledAppsProvider& Provider();
};

}  // namespace hh
