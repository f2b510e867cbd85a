#pragma once

#include <cstddef>

namespace hh {

// Gives back the resident pages of the loaded libraries that were never written: their code, their
// constant data and the dynamic linker's relocation tables, all the file's own. Whatever is used
// again comes back from the file (the page cache) at its next touch; what was wanted only while the
// libraries loaded and started stays out. Mesa's software renderer brings in LLVM's compiler, whose
// relocation table (8.7 MB) and start-up code (some 13 MB) a window's run otherwise keeps resident.
// Pages a library wrote to (relocated data, code patched at run time) are left be. Returns the bytes
// given back; 0 where this is not Linux.
std::size_t ReleaseUnwrittenLibraryPages();

}  // namespace hh
