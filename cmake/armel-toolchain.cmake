# Cross-compiling for Debian's armel port (ARMv5TE, soft floating point)
# with Debian's arm-linux-gnueabi compilers, against the libraries unpacked
# into BANKORA_ARM_SYSROOT by scripts/arm-build.sh. The compilers keep their
# own C library; the sysroot adds SDL and the rest.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)

# The checks CMake compiles while it configures see the sysroot too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BANKORA_ARM_SYSROOT)
if(NOT BANKORA_ARM_SYSROOT)
  message(FATAL_ERROR "Set BANKORA_ARM_SYSROOT to the unpacked armel libraries")
endif()
set(_multiarch arm-linux-gnueabi)
set(_flags "-march=armv5te -marm -idirafter ${BANKORA_ARM_SYSROOT}/usr/include -idirafter ${BANKORA_ARM_SYSROOT}/usr/include/${_multiarch}")
set(CMAKE_C_FLAGS_INIT "${_flags}")
set(CMAKE_CXX_FLAGS_INIT "${_flags}")
set(_libs ${BANKORA_ARM_SYSROOT}/usr/lib/${_multiarch})
set(_link "-L${_libs} -Wl,-rpath-link,${_libs}:${_libs}/pulseaudio:${BANKORA_ARM_SYSROOT}/lib/${_multiarch}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_link}")
# Programs run on the build machine; libraries and headers come from the
# compilers and the sysroot, never from the build machine's own.
set(CMAKE_FIND_ROOT_PATH ${BANKORA_ARM_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
