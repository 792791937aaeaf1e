# Sourced by the scripts that configure a build folder: with ccache installed, COMPILER_CACHE holds
# the CMake options that put it before the compilers, and paths are taken relative to the checkout,
# so that a second clone on the same machine finds the first one's objects. A compiler launcher
# named in the environment (CMAKE_CXX_COMPILER_LAUNCHER, which CMake reads itself) is left to CMake.
COMPILER_CACHE=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  if [[ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]]; then
    COMPILER_CACHE=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
fi
