# Writes the level numbers for the code from the level sources: a source
# content/levels/**/*.lvl whose `level N` line is followed by `name NAME` gives
#   constexpr int level_NAME = N;  // file name
# Fixtures (content/levels/fixtures/) have no level numbers and are not read.
#   cmake -DLEVELS=content/levels -DHEADER=out.h -P level_names.cmake
include(${CMAKE_CURRENT_LIST_DIR}/write_header.cmake)

file(GLOB_RECURSE sources "${LEVELS}/*.lvl")
list(SORT sources)
set(constants "")
set(entries "")
set(seen "")
foreach(source IN LISTS sources)
  file(RELATIVE_PATH relative "${LEVELS}" "${source}")
  if(relative MATCHES "^fixtures/")
    continue()
  endif()
  read_source_lines("${source}" lines)
  get_filename_component(stem "${source}" NAME_WE)
  set(level "")
  set(number 0)
  foreach(raw IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "(^|[ \t])#.*$" "" line "${raw}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    if(level STREQUAL "")
      # The head; the content builder reports a source without one.
      if(NOT line MATCHES "^level[ \t]+([0-9]+)$")
        break()
      endif()
      set(level "${CMAKE_MATCH_1}")
      continue()
    endif()
    # Only the line right after the head can name the level.
    if(line MATCHES "^name([ \t]|$)")
      if(NOT line MATCHES "^name[ \t]+([^ \t]+)$")
        message(FATAL_ERROR "${source}:${number}: expected: name NAME")
      endif()
      set(name "${CMAKE_MATCH_1}")
      check_name("${source}" ${number} "${name}")
      if(name IN_LIST seen)
        message(FATAL_ERROR "${source}:${number}: the level name ${name} is given by another source too")
      endif()
      list(APPEND seen "${name}")
      # Sorted by number below: the number leads, padded to three digits.
      string(LENGTH "${level}" digits)
      set(padded "00${level}")
      math(EXPR from "${digits} - 1")
      string(SUBSTRING "${padded}" ${from} 3 padded)
      list(APPEND entries "${padded} ${name} ${level} ${stem}")
    endif()
    break()
  endforeach()
endforeach()

list(SORT entries)
foreach(entry IN LISTS entries)
  string(REPLACE " " ";" fields "${entry}")
  list(GET fields 1 name)
  list(GET fields 2 level)
  list(GET fields 3 stem)
  string(APPEND constants "constexpr int level_${name} = ${level};  // ${stem}\n")
endforeach()

write_header_if_changed("${HEADER}"
"// The numbers of the levels the code tests, written by the build from the
// `name` lines of content/levels/**/*.lvl (tools/names/level_names.cmake):
// change them there.
#pragma once

${constants}")
