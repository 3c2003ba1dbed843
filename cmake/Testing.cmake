enable_testing()

# Test programs lie where a bundle has its module, so they find resources just as the plug-in does.
set(VANTOREL_TEST_BUNDLE "${PROJECT_BINARY_DIR}/test_bundle")

if(WIN32)
  set(VANTOREL_WINE "${PROJECT_SOURCE_DIR}/tests/windows/wine" "${PROJECT_BINARY_DIR}/wine")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTOREL_WINE} run)
endif()
# The `windows` preset builds only this and the bundles, and runs only the tests labelled "windows".
add_custom_target(windows_tests)

# vantorel_add_test(<name> [ALSO_ON_WINDOWS] SOURCES <file>... [LIBRARIES <library>...])
#
# A GoogleTest program `<name>_test` that needs no compute device.
function(vantorel_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg ALSO_ON_WINDOWS "" "SOURCES;LIBRARIES")
  add_executable(${name}_test ${arg_SOURCES})
  target_link_libraries(${name}_test PRIVATE ${arg_LIBRARIES} vantorel_testing GTest::gtest_main)
  set_target_properties(${name}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${VANTOREL_TEST_BUNDLE}/Contents/bin")
  add_test(NAME ${name} COMMAND ${name}_test)
  if(WIN32 AND arg_ALSO_ON_WINDOWS)
    add_dependencies(windows_tests ${name}_test)
    set_tests_properties(${name} PROPERTIES LABELS windows FIXTURES_REQUIRED wine)
  endif()
endfunction()

# vantorel_add_fuzzer(<name> SOURCES <file>... [LIBRARIES <library>...] [OPTIONS <option>...]
#                     [SEEDS <source> [SEED_LIBRARIES <library>...]])
#
# A libFuzzer program `<name>_fuzzer` in the `fuzz` preset, run with the OPTIONS given. Elsewhere it is only
# compiled, so that it cannot rot. A SEEDS program, built from its one source, writes the first inputs at build
# time into the folder that it is given, with the list of their paths, apart by commas, in the file "list" there.
function(vantorel_add_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SEEDS" "SOURCES;LIBRARIES;OPTIONS;SEED_LIBRARIES")
  if(NOT VANTOREL_FUZZ)
    add_library(${name}_fuzzer OBJECT ${arg_SOURCES})
    target_link_libraries(${name}_fuzzer PRIVATE ${arg_LIBRARIES})
    if(arg_SEEDS)
      add_library(${name}_seeds OBJECT ${arg_SEEDS})
      target_link_libraries(${name}_seeds PRIVATE ${arg_SEED_LIBRARIES})
    endif()
    return()
  endif()

  add_executable(${name}_fuzzer ${arg_SOURCES})
  target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name}_fuzzer PRIVATE ${arg_LIBRARIES})
  add_dependencies(fuzzers ${name}_fuzzer)
  set(options ${arg_OPTIONS})
  if(arg_SEEDS)
    add_executable(${name}_seeds ${arg_SEEDS})
    target_link_libraries(${name}_seeds PRIVATE ${arg_SEED_LIBRARIES})
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/${name}_seed_inputs")
    # The writer is instrumented like everything in this build; what its libraries keep is not ours to check.
    add_custom_command(OUTPUT "${folder}/list"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
      COMMAND "${CMAKE_COMMAND}" -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:${name}_seeds> "${folder}"
      DEPENDS ${name}_seeds VERBATIM)
    add_custom_target(${name}_seed_files DEPENDS "${folder}/list")
    add_dependencies(${name}_fuzzer ${name}_seed_files)
    list(APPEND options "-seed_inputs=@${folder}/list")
  endif()
  add_test(NAME ${name}_fuzzer COMMAND ${name}_fuzzer -seed=1 -runs=100 ${options})
endfunction()

set(VANTOREL_DEVICE_ENVIRONMENT
  # New memory, and so a new texture, is filled with 0x7f: a huge float and a half float's not-a-number. A kernel
  # that reads what nothing wrote therefore fails its test.
  MALLOC_PERTURB_=128
  # PoCL compiles each kernel once for all tests, and crashes on private arrays in work groups of its default size.
  "POCL_CACHE_DIR=${VANTOREL_NATIVE_BUILD_DIR}/pocl_cache"
  POCL_MAX_WORK_GROUP_SIZE=256
  POCL_WORK_GROUP_SPECIALIZATION=0
  # CUDA calls go to the stand-in driver and runtime.
  "LD_LIBRARY_PATH=${PROJECT_BINARY_DIR}/standins/cuda"
)

# vantorel_add_cuda_test(<name> SOURCES <file>... [LIBRARIES <library>...])
#
# Tests that steer the stand-in CUDA driver. A build without CUDA leaves them out.
function(vantorel_add_cuda_test name)
  if(cuda IN_LIST VANTOREL_BACKENDS AND NOT WIN32)
    vantorel_add_test(${name} ${ARGN})
    target_link_libraries(${name}_test PRIVATE vantorel_cuda_standin)
    add_dependencies(${name}_test cuda_standin)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${VANTOREL_DEVICE_ENVIRONMENT}")
  endif()
endfunction()

# vantorel_add_device_test(<name> SOURCES <file>... [LIBRARIES <library>...])
#
# The same tests on every back end, as `<name>_<back end>`, and under Oclgrind as `<name>_oclgrind`. Oclgrind
# interprets every work item, so it leaves out the tests that have "Large" in their name; also those with
# "Refuse", which make wrong calls on purpose.
function(vantorel_add_device_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_library(${name}_cases OBJECT ${arg_SOURCES})
  target_link_libraries(${name}_cases PUBLIC ${arg_LIBRARIES} vantorel_device_testing)
  foreach(backend IN LISTS VANTOREL_BACKENDS)
    vantorel_add_test(${name}_${backend} LIBRARIES ${name}_cases vantorel_device_main vantorel_backend_${backend})
    set_tests_properties(${name}_${backend} PROPERTIES ENVIRONMENT "${VANTOREL_DEVICE_ENVIRONMENT}")
  endforeach()
  if(cuda IN_LIST VANTOREL_BACKENDS AND NOT WIN32)
    add_dependencies(${name}_cuda_test cuda_standin)
  endif()
  add_test(NAME ${name}_oclgrind
           COMMAND "${PROJECT_SOURCE_DIR}/tests/support/under_oclgrind" $<TARGET_FILE:${name}_opencl_test>)
endfunction()
