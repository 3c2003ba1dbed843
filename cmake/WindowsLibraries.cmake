# Where a Windows build finds its libraries.

# CMake remembers what it has found, so the search goes through a link that follows a change of the recipe.
set(recipe "${PROJECT_SOURCE_DIR}/scripts/windows-libraries")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${recipe}")
execute_process(COMMAND "${recipe}" OUTPUT_VARIABLE built OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(VANTOREL_WINDOWS_LIBRARIES "${PROJECT_BINARY_DIR}/libraries")
file(CREATE_LINK "${built}" "${VANTOREL_WINDOWS_LIBRARIES}" SYMBOLIC)
list(APPEND CMAKE_FIND_ROOT_PATH "${VANTOREL_WINDOWS_LIBRARIES}")
list(APPEND CMAKE_PREFIX_PATH "${VANTOREL_WINDOWS_LIBRARIES}")

# vantorel_import_dll(<target> <DLL> <include folder> <header> <prefix of its functions>)
#
# A target for a DLL that comes with the user's driver. Its import library offers every name in the header that
# has the prefix; a module imports only those that it calls.
function(vantorel_import_dll target dll include_folder header prefix)
  file(READ "${include_folder}/${header}" text)
  string(REGEX MATCHALL "${prefix}[A-Z][A-Za-z0-9_]*" names "${text}")
  list(REMOVE_DUPLICATES names)
  list(JOIN names "\n" names)
  set(stem "${PROJECT_BINARY_DIR}/imports/${dll}")
  file(CONFIGURE OUTPUT "${stem}.def" CONTENT "LIBRARY ${dll}\nEXPORTS\n${names}\n")
  if("${stem}.def" IS_NEWER_THAN "${stem}.a")
    execute_process(COMMAND "${CMAKE_DLLTOOL}" --input-def ${dll}.def --output-lib ${dll}.a
                    WORKING_DIRECTORY "${PROJECT_BINARY_DIR}/imports" COMMAND_ERROR_IS_FATAL ANY)
  endif()
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${stem}.a" INTERFACE_INCLUDE_DIRECTORIES "${include_folder}")
endfunction()

# vantorel_import_cuda(<nvcc>)
#
# The targets that `find_package(CUDAToolkit)` would give, from the headers of a toolkit for Linux.
# Sets VANTOREL_CUDA_RUNTIME_DLL.
function(vantorel_import_cuda nvcc)
  # nvcc may be a link or a wrapper far from its toolkit, so it is asked where its headers are.
  execute_process(COMMAND "${nvcc}" --dryrun -E -x cu "${CMAKE_CURRENT_LIST_FILE}"
                  ERROR_VARIABLE plan OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  if(NOT plan MATCHES "#\\$ INCLUDES=\"-I([^\"]+)\"")
    message(FATAL_ERROR "${nvcc} does not say where its headers are")
  endif()
  cmake_path(SET headers NORMALIZE "${CMAKE_MATCH_1}")
  file(STRINGS "${headers}/cuda.h" version REGEX "^#define CUDA_VERSION ")
  string(REGEX REPLACE ".* ([0-9]+)[0-9][0-9][0-9]$" "cudart64_\\1.dll" runtime "${version}")
  vantorel_import_dll(CUDA::cuda_driver nvcuda.dll "${headers}" cuda.h cu)
  vantorel_import_dll(CUDA::cudart ${runtime} "${headers}" cuda_runtime_api.h cuda)
  set(VANTOREL_CUDA_RUNTIME_DLL ${runtime} PARENT_SCOPE)
endfunction()
