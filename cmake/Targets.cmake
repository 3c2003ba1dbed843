# vantorel_add_library(<name> SOURCES <file>... [PUBLIC <library>...] [PRIVATE <library>...])
#
# A static library `vantorel_<name>` whose public headers are in `include/` of the current folder
# and whose private ones are in `src/`.
function(vantorel_add_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
  add_library(vantorel_${name} STATIC ${arg_SOURCES})
  target_include_directories(vantorel_${name} PUBLIC include PRIVATE src)
  target_link_libraries(vantorel_${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()
