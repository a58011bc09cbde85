# Writes the palette's names for the code from content/palette/game.pal:
#   ramp NAME FIRST LAST         ramp_NAME_first, ramp_NAME_last
#   name NAME INDEX   # why      colour_NAME
#   name NAME FIRST LAST # why   colour_NAME_first, colour_NAME_last
# The comment of a name line becomes the constant's comment.
#   cmake -DPALETTE=game.pal -DHEADER=out.h -P palette_names.cmake
include(${CMAKE_CURRENT_LIST_DIR}/write_header.cmake)

read_source_lines("${PALETTE}" lines)
set(ramps "")
set(names "")
set(seen "")
set(number 0)
foreach(raw IN LISTS lines)
  math(EXPR number "${number} + 1")
  set(comment "")
  if(raw MATCHES "#(.*)$")
    string(STRIP "${CMAKE_MATCH_1}" comment)
  endif()
  string(REGEX REPLACE "#.*$" "" line "${raw}")
  string(STRIP "${line}" line)
  if(line MATCHES "^(ramp|name)( |\t)")
    string(REGEX REPLACE "[ \t]+" ";" words "${line}")
    list(LENGTH words count)
    list(GET words 0 directive)
    if(count LESS 3 OR count GREATER 4 OR (directive STREQUAL "ramp" AND NOT count EQUAL 4))
      message(FATAL_ERROR "${PALETTE}:${number}: expected: ${directive} NAME FIRST [LAST]")
    endif()
    list(GET words 1 name)
    list(GET words 2 first)
    set(last "${first}")
    if(count EQUAL 4)
      list(GET words 3 last)
    endif()
    check_name("${PALETTE}" ${number} "${name}")
    if(NOT first MATCHES "^[0-9]+$" OR NOT last MATCHES "^[0-9]+$" OR first GREATER 255 OR last GREATER 255
       OR first GREATER last)
      message(FATAL_ERROR "${PALETTE}:${number}: indices must satisfy 0 <= FIRST <= LAST <= 255")
    endif()
    if("${directive}:${name}" IN_LIST seen)
      message(FATAL_ERROR "${PALETTE}:${number}: ${directive} ${name} named twice")
    endif()
    list(APPEND seen "${directive}:${name}")
    if(directive STREQUAL "ramp")
      string(APPEND ramps "constexpr int ramp_${name}_first = ${first};\n")
      string(APPEND ramps "constexpr int ramp_${name}_last = ${last};\n")
    else()
      if(comment)
        string(SUBSTRING "${comment}" 0 1 initial)
        string(TOUPPER "${initial}" initial)
        string(SUBSTRING "${comment}" 1 -1 rest)
        string(APPEND names "// ${initial}${rest}\n")
      endif()
      if(count EQUAL 3)
        string(APPEND names "constexpr int colour_${name} = ${first};\n")
      else()
        string(APPEND names "constexpr int colour_${name}_first = ${first};\n")
        string(APPEND names "constexpr int colour_${name}_last = ${last};\n")
      endif()
    endif()
  endif()
endforeach()

write_header_if_changed("${HEADER}"
"// The palette's ramps and the indices the code draws with, written by the
// build from content/palette/game.pal (tools/names/palette_names.cmake):
// change them there.
#pragma once

// The ramps, light to dark: art legends write NAME:k for FIRST + k.
${ramps}
${names}")
