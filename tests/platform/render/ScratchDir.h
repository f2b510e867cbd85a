/*
 * Gives each test its own temporary folder for as long as the object lives.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace hh::test {

// A fresh folder under the system's temp folder, removed with its contents at the end.
class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        // The process id separates test processes, the counter objects within one.
        path_ = std::filesystem::temp_directory_path() /
                ("hh-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // An earlier process with the same id may have left its folder behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        // A destructor must not throw, so errors are dropped.
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace hh::test
