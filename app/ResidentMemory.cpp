#include "ResidentMemory.h"

#if defined(__linux__) && defined(__GLIBC__) && !defined(__ANDROID__)
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace hh {

#if defined(__linux__) && defined(__GLIBC__) && !defined(__ANDROID__)
namespace {

struct Range {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

// The library's relocation table in memory, or an empty range. glibc rewrites the dynamic
// section's addresses to absolute ones as it loads a library; a table address below the load
// address is taken as still relative.
Range RelocationTable(const dl_phdr_info& library) {
    const ElfW(Dyn)* dynamic = nullptr;
    for (int i = 0; i < library.dlpi_phnum; ++i)
        if (library.dlpi_phdr[i].p_type == PT_DYNAMIC)
            dynamic = reinterpret_cast<const ElfW(Dyn)*>(library.dlpi_addr + library.dlpi_phdr[i].p_vaddr);
    if (!dynamic) return {};
    std::uintptr_t table = 0;
    std::size_t size = 0;
    for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
        switch (entry->d_tag) {
            case DT_RELA: table = entry->d_un.d_ptr; break;
            case DT_RELASZ: size = entry->d_un.d_val; break;
            case DT_TEXTREL: return {};  // its code was written to: leave it be
            default: break;
        }
    }
    if (table == 0 || size == 0) return {};
    if (table < library.dlpi_addr) table += library.dlpi_addr;
    return {table, table + size};
}

// Whether the range lies wholly in one segment that is never written (so every page of it is the
// file's own) and outside the part made read-only after relocation.
bool InReadOnlySegment(const dl_phdr_info& library, Range range) {
    bool inside = false;
    for (int i = 0; i < library.dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = library.dlpi_phdr[i];
        const std::uintptr_t begin = library.dlpi_addr + segment.p_vaddr;
        const std::uintptr_t end = begin + segment.p_memsz;
        const bool overlaps = range.begin < end && begin < range.end;
        if (segment.p_type == PT_GNU_RELRO && overlaps) return false;
        if (segment.p_type == PT_LOAD && (segment.p_flags & PF_W) == 0 && begin <= range.begin && range.end <= end)
            inside = true;
    }
    return inside;
}

}  // namespace

std::size_t ReleaseRelocationTables() {
    std::size_t released = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* data) {
            const Range table = RelocationTable(*library);
            if (table.begin == table.end || !InReadOnlySegment(*library, table)) return 0;
            // Whole pages only: the table's first and last may hold other sections too.
            const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
            const std::uintptr_t begin = (table.begin + page - 1) / page * page;
            const std::uintptr_t end = table.end / page * page;
            if (end <= begin) return 0;
            if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) == 0)
                *static_cast<std::size_t*>(data) += end - begin;
            return 0;
        },
        &released);
    return released;
}
#else
std::size_t ReleaseRelocationTables() { return 0; }
#endif

}  // namespace hh
