#pragma once

#include <cstddef>

namespace hh {

// Gives back the pages of every loaded library's relocation table (the dynamic linker's
// .rela.dyn, read once as the library loads and never again). Mesa's software renderer brings in
// LLVM's compiler, whose table alone is 8.7 MB of a windowed run's resident memory. The pages are
// the file's own and unchanged, so should anything read them again they come back from the file.
// Returns the bytes given back; 0 where this is not a Linux build on glibc.
std::size_t ReleaseRelocationTables();

}  // namespace hh
