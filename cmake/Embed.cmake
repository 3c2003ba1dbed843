set(VANTOREL_GENERATED_DIR "${VANTOREL_NATIVE_BUILD_DIR}/generated" CACHE PATH
    "Where the generators write their data; a cross build reads it from a native build")
file(MAKE_DIRECTORY "${VANTOREL_GENERATED_DIR}")

# vantorel_embed(<target> <symbol> <file>)
#
# Links the file's bytes into the target as read-only data, aligned to 16 bytes. C++ reaches them through
#   extern "C" const unsigned char <symbol>[];
#   extern "C" const std::uint64_t <symbol>_size;
# Call it in the folder that holds the file's own custom command, if it has one.
function(vantorel_embed target symbol file)
  if(WIN32)
    set(preamble ".section .rdata,\"dr\"")
  else()
    set(preamble ".section .note.GNU-stack,\"\",@progbits\n.hidden ${symbol}, ${symbol}_size\n.section .rodata")
  endif()
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${symbol}.s")
  file(CONFIGURE OUTPUT "${source}" @ONLY CONTENT [[
@preamble@
.globl @symbol@, @symbol@_size
.balign 16
@symbol@:
.incbin "@file@"
1:
.balign 8
@symbol@_size:
.quad 1b - @symbol@
]])
  set_source_files_properties("${source}" PROPERTIES OBJECT_DEPENDS "${file}")
  target_sources(${target} PRIVATE "${source}")
endfunction()
