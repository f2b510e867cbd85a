#pragma once

#include <mutex>
#include <utility>
#include <vector>

namespace hh {

// Data read from a file, let go while its only needed copy lives elsewhere (the GPU's, the sound
// device's) and read from the file again should it be asked for after that. Data made in memory,
// with no file to read again, is kept. Safe to use from several threads.
template <typename T>
class Rereadable {
public:
    Rereadable(std::vector<T> data, bool fromFile) : data_(std::move(data)), fromFile_(fromFile) {}

    // The data, from `reread` (a function giving a std::vector<T>) if it was let go. The reference
    // holds until the next Release.
    template <typename Reread>
    const std::vector<T>& Get(Reread&& reread) const {
        std::lock_guard lock(mutex_);
        if (data_.empty()) data_ = reread();
        return data_;
    }
    // Lets data read from a file go; whether it went.
    bool Release() const {
        std::lock_guard lock(mutex_);
        if (!fromFile_) return false;
        std::vector<T>().swap(data_);
        return true;
    }
    bool Held() const {
        std::lock_guard lock(mutex_);
        return !data_.empty();
    }
    void SetFromFile(bool fromFile) {
        std::lock_guard lock(mutex_);
        fromFile_ = fromFile;
    }

private:
    mutable std::mutex mutex_;
    mutable std::vector<T> data_;
    bool fromFile_;
};

}  // namespace hh
