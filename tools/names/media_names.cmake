# Writes the names of the media entries the code uses from the media table:
# an entry line
#   INDEX kind ... id=NAME ...    # why
# of content/media/media.txt gives
#   constexpr int media_NAME = INDEX;  // why
# An id given twice, two ids on one line and a name that is not
# lower_snake_case stop the build.
#   cmake -DMEDIA=content/media/media.txt -DHEADER=out.h -P media_names.cmake
include(${CMAKE_CURRENT_LIST_DIR}/write_header.cmake)

read_source_lines("${MEDIA}" lines)
set(constants "")
set(seen "")
set(number 0)
foreach(raw IN LISTS lines)
  math(EXPR number "${number} + 1")
  row_and_comment("${raw}" line comment)
  id_row_words("${line}" words)
  if(words STREQUAL "")
    continue()
  endif()
  list(GET words 0 index)
  if(NOT index MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${MEDIA}:${number}: an id belongs on an entry line, after its index")
  endif()
  take_row_id("${MEDIA}" ${number} entry ${index} "${words}" seen name)
  if(comment STREQUAL "")
    string(APPEND constants "constexpr int media_${name} = ${index};\n")
  else()
    string(APPEND constants "constexpr int media_${name} = ${index};  // ${comment}\n")
  endif()
endforeach()

write_header_if_changed("${HEADER}"
"// The media entries the code uses, written by the build from the `id=`
// words of content/media/media.txt (tools/names/media_names.cmake): change
// them there.
#pragma once

${constants}")
