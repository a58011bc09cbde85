# Shared by the name generators (run as cmake -P scripts before the layers
# compile; they never link the game).
cmake_minimum_required(VERSION 3.20)

# Writes a header only when its text changed, so a content edit that leaves
# the names alone recompiles nothing.
function(write_header_if_changed path text)
  get_filename_component(dir "${path}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(WRITE "${path}.new" "${text}")
  configure_file("${path}.new" "${path}" COPYONLY)
  file(REMOVE "${path}.new")
endfunction()

# The lines of a source as a list, one element per line (blank lines kept, so
# an element's position is its line number less one). Characters that would
# break a CMake list are replaced: ';' by ',' and brackets by parentheses;
# the generators read only words and comments, where that does not matter.
function(read_source_lines file out)
  file(READ "${file}" text)
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A name the code can use after a prefix: lower_snake_case, starting with a letter.
function(check_name file line name)
  if(NOT name MATCHES "^[a-z][a-z0-9_]*$")
    message(FATAL_ERROR "${file}:${line}: '${name}' is not a lower_snake_case name")
  endif()
endfunction()

# The one id= word among a row's words, checked: a name the code can use,
# given once on the row and once in the file. SEEN_VAR holds "name key"
# pairs of the ids read so far (this one is added); WHAT says what a key
# numbers in the messages ("Block", "entry").
function(take_row_id file line what key words seen_var out)
  set(name "")
  foreach(word IN LISTS words)
    if(word MATCHES "^id=(.*)$")
      if(NOT name STREQUAL "")
        message(FATAL_ERROR "${file}:${line}: ${what} ${key} has two ids")
      endif()
      set(name "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  check_name("${file}" ${line} "${name}")
  foreach(entry IN LISTS ${seen_var})
    if(entry MATCHES "^${name} ([0-9]+)$")
      message(FATAL_ERROR "${file}:${line}: the id ${name} is given to ${what} ${CMAKE_MATCH_1} too")
    endif()
  endforeach()
  set(seen ${${seen_var}})
  list(APPEND seen "${name} ${key}")
  set(${seen_var} "${seen}" PARENT_SCOPE)
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# The blank-separated words of a row that holds an id= word, as a list in
# OUT; empty for a row without one (the names' sources name only some rows).
function(id_row_words line out)
  set(${out} "" PARENT_SCOPE)
  if(NOT line MATCHES "(^|[ \t])id=")
    return()
  endif()
  string(STRIP "${line}" line)
  string(REGEX REPLACE "[ \t]+" ";" words "${line}")
  set(${out} "${words}" PARENT_SCOPE)
endfunction()

# A source row split at its comment: the part before it in LINE_VAR and the
# comment, stripped, in COMMENT_VAR. A comment is a word starting with '#'
# outside the row's "texts".
function(row_and_comment raw line_var comment_var)
  set(line "${raw}")
  set(comment "")
  if(raw MATCHES "^((([^\"#]|\"[^\"]*\")*)[ \t])?#(.*)$")
    set(line "${CMAKE_MATCH_2}")
    string(STRIP "${CMAKE_MATCH_4}" comment)
  endif()
  set(${line_var} "${line}" PARENT_SCOPE)
  set(${comment_var} "${comment}" PARENT_SCOPE)
endfunction()
