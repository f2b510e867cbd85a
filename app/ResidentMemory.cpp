#include "ResidentMemory.h"

#if defined(__linux__)
#include <sys/mman.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#endif

namespace hh {

#if defined(__linux__)
namespace {

struct Mapping {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    std::string perms;
    std::string path;
    long resident = 0;  // kB
    long written = 0;   // kB of pages this process wrote or made anew: private dirty, anonymous, swapped
};

// The process's mappings with their counts, from /proc/self/smaps.
std::vector<Mapping> Mappings() {
    std::vector<Mapping> mappings;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    while (std::getline(smaps, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first.empty()) continue;
        if (first.back() == ':') {
            if (mappings.empty()) continue;
            long kb = 0;
            fields >> kb;
            if (first == "Rss:") mappings.back().resident = kb;
            if (first == "Private_Dirty:" || first == "Anonymous:" || first == "Swap:") mappings.back().written += kb;
            continue;
        }
        // "begin-end perms offset device inode [path]"
        Mapping mapping;
        const std::size_t dash = first.find('-');
        if (dash == std::string::npos) continue;
        mapping.begin = std::stoull(first.substr(0, dash), nullptr, 16);
        mapping.end = std::stoull(first.substr(dash + 1), nullptr, 16);
        std::string offset, device, inode;
        fields >> mapping.perms >> offset >> device >> inode;
        std::getline(fields >> std::ws, mapping.path);
        mappings.push_back(std::move(mapping));
    }
    return mappings;
}

}  // namespace

std::size_t ReleaseUnwrittenLibraryPages() {
    std::size_t released = 0;
    for (const Mapping& mapping : Mappings()) {
        // A private, read-only mapping of a file, every resident page of it still the file's own.
        const bool fromFile = !mapping.path.empty() && mapping.path.front() == '/';
        const bool readOnly = mapping.perms.size() == 4 && mapping.perms[1] != 'w' && mapping.perms[3] == 'p';
        if (!fromFile || !readOnly || mapping.written != 0 || mapping.resident == 0) continue;
        if (madvise(reinterpret_cast<void*>(mapping.begin), mapping.end - mapping.begin, MADV_DONTNEED) == 0)
            released += static_cast<std::size_t>(mapping.resident) * 1024;
    }
    return released;
}
#else
std::size_t ReleaseUnwrittenLibraryPages() { return 0; }
#endif

}  // namespace hh
