# Language level, warnings and the switches that apply to the whole tree.

option(VANTOREL_LOGGING "Append log_message lines to the log file (for development)" OFF)
option(VANTOREL_FUZZ "Link the fuzz targets with libFuzzer (needs Clang)" OFF)
set(VANTOREL_NATIVE_BUILD_DIR "${PROJECT_BINARY_DIR}" CACHE PATH
    "For a cross or sanitizer build: the native build, whose generated data and stand-ins it uses")
if(CMAKE_CROSSCOMPILING)
  # It is the same product, so these are set once, on the native build.
  load_cache("${VANTOREL_NATIVE_BUILD_DIR}" READ_WITH_PREFIX ""
             VANTOREL_CUDA VANTOREL_FEATURE_MASK VANTOREL_LOGGING VANTOREL_NVCC VANTOREL_PROFILE_KEY)
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# All our libraries end up in a module that shares its process with other plug-ins.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

add_compile_options(
  "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wpedantic;-Wshadow;-Werror>"
  # Records are filled with designated initialisers that leave the other members at their defaults.
  "$<$<COMPILE_LANGUAGE:CXX>:-Wno-missing-field-initializers>"
  # Unique symbols would pin the module in memory after the host has unloaded it.
  "$<$<COMPILE_LANG_AND_ID:CXX,GNU>:-fno-gnu-unique>"
)

# The folder, below each `src/os/`, that holds the sources for the target system.
if(WIN32)
  set(VANTOREL_OS windows)
else()
  set(VANTOREL_OS posix)
endif()

find_program(VANTOREL_CCACHE ccache)
if(VANTOREL_CCACHE)
  # With paths relative to the tree, all clones share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" "${VANTOREL_CCACHE}")
endif()
