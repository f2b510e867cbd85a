# CMake toolchain for arm64 Linux (the phones' CPU) with Debian's cross compiler,
# g++-aarch64-linux-gnu. The arm64 libraries come from a folder of unpacked arm64 packages,
# HH_ARM64_SYSROOT (tools/cross-arm64.sh makes it in build-arm64/sysroot); the C and C++
# runtimes are the cross compiler's own. Programs built here run under qemu-aarch64, which
# ctest, the test discovery and the asset generators call through CMAKE_CROSSCOMPILING_EMULATOR.
#
#   cmake -S . -B build-arm64/build -DCMAKE_TOOLCHAIN_FILE=tools/aarch64-linux-gnu.cmake \
#         -DHH_ARM64_SYSROOT=$PWD/build-arm64/sysroot
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

if(NOT HH_ARM64_SYSROOT)
  set(HH_ARM64_SYSROOT "$ENV{HH_ARM64_SYSROOT}")
endif()
if(NOT HH_ARM64_SYSROOT)
  get_filename_component(HH_ARM64_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build-arm64/sysroot" ABSOLUTE)
endif()
if(NOT EXISTS "${HH_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "No arm64 libraries in ${HH_ARM64_SYSROOT}; tools/cross-arm64.sh makes them")
endif()
# GCC fuses a multiply and an add into one instruction on arm64 by default (x86-64 has no such
# instruction without -mfma), so the same sums round differently: a distance checked to 1e-3 comes
# out 1.00001e-3, a loop stepping a float to a bound may step forever. Unfused, the arm64 build
# computes what the x86-64 build computes, and the suite checks the same numbers on both.
set(CMAKE_C_FLAGS_INIT "-ffp-contract=off")
set(CMAKE_CXX_FLAGS_INIT "-ffp-contract=off")

# Try-compiles run in projects of their own: hand them the folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HH_ARM64_SYSROOT)

# Libraries, headers and packages only from arm64 folders; programs (pkg-config) from the host.
set(CMAKE_FIND_ROOT_PATH "${HH_ARM64_SYSROOT}" /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_SYSROOT_DIR} "${HH_ARM64_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${HH_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${HH_ARM64_SYSROOT}/usr/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

# Where arm64 packages keep their architecture's own headers (SDL's configuration), which a native
# compiler searches by itself.
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES "${HH_ARM64_SYSROOT}/usr/include/aarch64-linux-gnu")
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES "${HH_ARM64_SYSROOT}/usr/include/aarch64-linux-gnu")

# The libraries' own dependencies (SDL's on ALSA, X11, PulseAudio's private library...) are found
# in the folder when linking; a native linker would follow their run paths from the root.
set(hh_rpath_link "")
foreach(dir lib/aarch64-linux-gnu usr/lib/aarch64-linux-gnu usr/lib/aarch64-linux-gnu/pulseaudio)
  string(APPEND hh_rpath_link " -Wl,-rpath-link,${HH_ARM64_SYSROOT}/${dir}")
endforeach()
set(CMAKE_EXE_LINKER_FLAGS_INIT "${hh_rpath_link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${hh_rpath_link}")

# qemu finds the arm64 loader and libraries in the folder (-L), as if it were the root.
find_program(HH_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${HH_QEMU_AARCH64};-L;${HH_ARM64_SYSROOT}")
