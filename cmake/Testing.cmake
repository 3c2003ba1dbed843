enable_testing()

# Test programs lie where a bundle has its module, so they find resources just as the plug-in does.
set(VANTOREL_TEST_BUNDLE "${PROJECT_BINARY_DIR}/test_bundle")

# vantorel_add_test(<name> SOURCES <file>... [LIBRARIES <library>...])
#
# A GoogleTest program `<name>_test` that needs no compute device.
function(vantorel_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${name}_test ${arg_SOURCES})
  target_link_libraries(${name}_test PRIVATE ${arg_LIBRARIES} vantorel_testing GTest::gtest_main)
  set_target_properties(${name}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${VANTOREL_TEST_BUNDLE}/Contents/bin")
  add_test(NAME ${name} COMMAND ${name}_test)
endfunction()

# vantorel_add_fuzzer(<name> SOURCES <file>... [LIBRARIES <library>...])
#
# A libFuzzer program `<name>_fuzzer` in the `fuzz` preset. Elsewhere it is only compiled, so that it cannot rot.
function(vantorel_add_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  if(VANTOREL_FUZZ)
    add_executable(${name}_fuzzer ${arg_SOURCES})
    target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
  else()
    add_library(${name}_fuzzer OBJECT ${arg_SOURCES})
  endif()
  target_link_libraries(${name}_fuzzer PRIVATE ${arg_LIBRARIES})
endfunction()
