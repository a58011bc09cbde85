# Writes the names of the Blocks the code tests from the tile table: a row
#   N: ... id=NAME ...    # why
# of content/tiles/blocks.txt gives
#   constexpr int block_NAME = N;  // why
# A name belongs to one Block: an id on a range or a default row, an id given
# twice and a name that is not lower_snake_case stop the build.
#   cmake -DBLOCKS=content/tiles/blocks.txt -DHEADER=out.h -P block_names.cmake
include(${CMAKE_CURRENT_LIST_DIR}/write_header.cmake)

# The texts' escapes go first, so that a quote inside a text cannot end it
# (read_source_lines would turn the backslash of \" into a slash); what would
# break a CMake list is held in placeholders and given back in the comments.
file(READ "${BLOCKS}" text)
string(REPLACE "\r" "" text "${text}")
string(REPLACE "\\\\" "" text "${text}")
string(REPLACE "\\\"" "" text "${text}")
string(REPLACE ";" "<semicolon>" text "${text}")
string(REPLACE "[" "<bracket>" text "${text}")
string(REPLACE "]" "<end-bracket>" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(entries "")
set(seen "")
set(number 0)
foreach(raw IN LISTS lines)
  math(EXPR number "${number} + 1")
  # The texts may hold anything, '#' and "id=" too, so they are dropped
  # before the row is read.
  row_and_comment("${raw}" line comment)
  string(REGEX REPLACE "\"[^\"]*\"" "\"\"" line "${line}")
  id_row_words("${line}" words)
  if(words STREQUAL "")
    continue()
  endif()
  list(GET words 0 head)
  if(NOT head MATCHES "^([0-9]+):$")
    message(FATAL_ERROR "${BLOCKS}:${number}: an id names one Block: it belongs on an N: row")
  endif()
  set(block "${CMAKE_MATCH_1}")
  take_row_id("${BLOCKS}" ${number} Block ${block} "${words}" seen name)
  # Sorted by number below: the number leads, padded to four digits.
  string(LENGTH "${block}" digits)
  set(padded "000${block}")
  math(EXPR from "${digits} - 1")
  string(SUBSTRING "${padded}" ${from} 4 padded)
  list(APPEND entries "${padded}|${name}|${block}|${comment}")
endforeach()

list(SORT entries)
set(constants "")
foreach(entry IN LISTS entries)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 1 name)
  list(GET fields 2 block)
  list(LENGTH fields count)
  set(comment "")
  if(count GREATER 3)
    list(GET fields 3 comment)
  endif()
  if(comment STREQUAL "")
    string(APPEND constants "constexpr int block_${name} = ${block};\n")
  else()
    string(REPLACE "<semicolon>" ";" comment "${comment}")
    string(REPLACE "<bracket>" "[" comment "${comment}")
    string(REPLACE "<end-bracket>" "]" comment "${comment}")
    string(APPEND constants "constexpr int block_${name} = ${block};  // ${comment}\n")
  endif()
endforeach()

write_header_if_changed("${HEADER}"
"// The numbers of the Blocks the code tests, written by the build from the
// `id=` fields of content/tiles/blocks.txt (tools/names/block_names.cmake):
// change them there.
#pragma once

${constants}")
