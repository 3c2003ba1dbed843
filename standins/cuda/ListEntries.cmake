# Writes a line `VNTL_PTX_ENTRY(<kernel>, <bytes of each parameter>...)` to OUTPUT for each kernel in the file PTX.

cmake_minimum_required(VERSION 3.25)

# A parameter is declared as `.param .f32 name_param_2` or as `.param .align 8 .b8 name_param_0[96]`.
file(STRINGS "${PTX}" lines REGEX "\\.entry |^[ \t]*\\.param .*_param_[0-9]+|^\\)")
set(text "")
set(entry "")
foreach(line IN LISTS lines)
  if(line MATCHES "\\.entry ([A-Za-z0-9_]+)")
    set(entry "${CMAKE_MATCH_1}")
  elseif(entry AND line MATCHES "\\.[bsuf]([0-9]+) ")
    math(EXPR bytes "${CMAKE_MATCH_1} / 8")
    if(line MATCHES "\\[([0-9]+)\\]")
      math(EXPR bytes "${bytes} * ${CMAKE_MATCH_1}")
    endif()
    string(APPEND entry ", ${bytes}")
  endif()
  if(entry AND line MATCHES "\\)")
    string(APPEND text "VNTL_PTX_ENTRY(${entry})\n")
    set(entry "")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${text}")
