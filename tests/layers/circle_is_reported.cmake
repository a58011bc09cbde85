# Run by ctest: the circle checker, given a fixture's objects in the build's
# layout, reports the circles of calls across lower and upper and fails:
# - lower_run -> upper_hook (put in the table member by member) ->
#   lower_helper -> lower_run;
# - lower_dispatch -> a static dispatch_key -> menu_command (through the
#   table) -> the const table of static commands -> open_sheet ->
#   lower_dispatch;
# - lower_monster_turn -> spell_burst (put in the last member of its table
#   by one aggregate assignment of another file's functions) ->
#   lower_monster_turn;
# - lower_message_box -> tell_again or tell_twice (the hook a record of
#   data keeps; tell_twice is set in a case of a switch) ->
#   lower_message_box;
# - lower_redraw -> draw_again (put in the second member of the table by a
#   filler handed a reference to it) -> lower_redraw;
# and not lower/notes.cpp with upper/report.cpp, whose different functions
# call each other with no call coming back; the table's own file stays out.
# The objects are built unoptimised and optimised (where the pointers are
# stored two at a time, paired in a vector register), and each must show
# the same circles.
# The file-level graph (--files) joins notes.cpp and report.cpp as well. A
# ceiling of the functions (--files: files) found lets the checker pass.
# A declared table with one member filled nowhere and one filled with what
# a function outside the layers returns fails the check whatever the
# ceiling, naming both; its member filled with what a function of the
# layers returns is followed.
set(fixture ${SOURCE_DIR}/tests/layers/circle)
set(objects ${BINARY_DIR}/call_circle_fixture)
set(sources lower/links lower/caller lower/notes lower/dispatch lower/effects lower/process lower/views upper/filler
            upper/report upper/menu upper/spells upper/spell_links upper/hook upper/views)

function(compile_fixture flags)
  file(REMOVE_RECURSE ${objects})
  foreach(source ${ARGN})
    get_filename_component(folder ${source} DIRECTORY)
    set(object_dir ${objects}/CMakeFiles/tamv_${folder}.dir/src/${folder})
    file(MAKE_DIRECTORY ${object_dir})
    get_filename_component(name ${source} NAME)
    execute_process(COMMAND ${COMPILER} -std=c++20 ${flags} -c ${fixture}/${source}.cpp -o ${object_dir}/${name}.cpp.o
                    RESULT_VARIABLE compiled ERROR_VARIABLE output)
    if(NOT compiled EQUAL 0)
      message(FATAL_ERROR "The fixture's ${source}.cpp did not compile:\n${output}")
    endif()
  endforeach()
endfunction()

foreach(level "-O0" "-O2;-fno-inline")
  compile_fixture("${level}" ${sources})
  execute_process(COMMAND ${TOOL} ${objects} ${fixture} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors)
  if(NOT result EQUAL 1)
    message(FATAL_ERROR "The circle checker gave ${result}, not 1, on five circles (${level}):\n${output}${errors}")
  endif()
  if(NOT output MATCHES "call circle [1-5] across 2 folders \\(lower, upper\\), 3 functions in 2 files:\n  lower/caller.cpp: lower_helper\\(\\)\n  lower/caller.cpp: lower_run\\(\\)\n  upper/filler.cpp: upper_hook\\(\\)\n its files:\n  lower/caller.cpp\n  upper/filler.cpp\n")
    message(FATAL_ERROR "The circle checker did not report the circle through the table filled member by member (${level}):\n${output}")
  endif()
  if(NOT output MATCHES "call circle [1-5] across 2 folders \\(lower, upper\\), 4 functions in 2 files:\n  lower/dispatch.cpp: \\(anonymous namespace\\)::dispatch_key\\(int\\)\n  lower/dispatch.cpp: lower_dispatch\\(int\\)\n  upper/menu.cpp: \\(anonymous namespace\\)::open_sheet\\(\\)\n  upper/menu.cpp: menu_command\\(int\\)\n its files:\n  lower/dispatch.cpp\n  upper/menu.cpp\n")
    message(FATAL_ERROR "The circle checker did not report the circle through the const table of static commands (${level}):\n${output}")
  endif()
  if(NOT output MATCHES "call circle [1-5] across 2 folders \\(lower, upper\\), 2 functions in 2 files:\n  lower/effects.cpp: lower_monster_turn\\(int\\)\n  upper/spells.cpp: spell_burst\\(int\\)\n its files:\n  lower/effects.cpp\n  upper/spells.cpp\n")
    message(FATAL_ERROR "The circle checker did not report the circle through the table filled by one aggregate (${level}):\n${output}")
  endif()
  if(NOT output MATCHES "call circle [1-5] across 2 folders \\(lower, upper\\), 3 functions in 2 files:\n  lower/process.cpp: lower_message_box\\(char const\\*\\)\n  upper/hook.cpp: tell_again\\(char const\\*\\)\n  upper/hook.cpp: tell_twice\\(char const\\*\\)\n its files:\n  lower/process.cpp\n  upper/hook.cpp\n")
    message(FATAL_ERROR "The circle checker did not report the circle through the hook in a record (${level}):\n${output}")
  endif()
  if(NOT output MATCHES "call circle [1-5] across 2 folders \\(lower, upper\\), 2 functions in 2 files:\n  lower/views.cpp: lower_redraw\\(\\)\n  upper/views.cpp: draw_again\\(\\)\n its files:\n  lower/views.cpp\n  upper/views.cpp\n")
    message(FATAL_ERROR "The circle checker did not report the circle through the table filled by reference (${level}):\n${output}")
  endif()
  if(output MATCHES "notes|report")
    message(FATAL_ERROR "The circle checker reported a circle of notes.cpp and report.cpp (${level}):\n${output}")
  endif()
  if(NOT output MATCHES "4 tables of pointers \\(10 pointers\\), 5 circles across folders holding 14 functions in 10 files")
    message(FATAL_ERROR "The circle checker's figures are wrong (${level}):\n${output}")
  endif()
  execute_process(COMMAND ${TOOL} ${objects} ${fixture} --most 14 RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The circle checker failed with the fourteen functions allowed (${level}):\n${output}${errors}")
  endif()
  execute_process(COMMAND ${TOOL} ${objects} ${fixture} --most 13 RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors)
  if(NOT result EQUAL 1)
    message(FATAL_ERROR "The circle checker passed with thirteen functions allowed, fourteen found (${level}):\n${output}")
  endif()
endforeach()

execute_process(COMMAND ${TOOL} ${objects} ${fixture} --files RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "The file-level circle checker gave ${result}, not 1:\n${output}${errors}")
endif()
foreach(pair "lower/caller.cpp\n  upper/filler.cpp" "lower/dispatch.cpp\n  upper/menu.cpp"
             "lower/notes.cpp\n  upper/report.cpp")
  if(NOT output MATCHES "call circle [0-9] across 2 folders \\(lower, upper\\), 2 files:\n  ${pair}\n")
    message(FATAL_ERROR "The file-level circle checker did not report the circle of ${pair}:\n${output}")
  endif()
endforeach()

# The table whose fills are not found.
compile_fixture("-O2;-fno-inline" ${sources} lower/orphan upper/chooser upper/picks)
execute_process(COMMAND ${TOOL} ${objects} ${fixture} --most 100 RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "The circle checker gave ${result}, not 1, on a table whose fills are not found:\n${output}${errors}")
endif()
if(NOT errors MATCHES "orphan_links \\(lower/orphan.cpp\\) is declared a table of pointers, but no fill of its member lost is found in the objects")
  message(FATAL_ERROR "The circle checker did not name the member filled nowhere:\n${errors}")
endif()
if(NOT errors MATCHES "orphan_links.chosen \\(lower/orphan.cpp\\) is filled by choose\\(\\) \\(upper/chooser.cpp\\) with a value the check cannot follow")
  message(FATAL_ERROR "The circle checker did not name the member filled with what it cannot follow:\n${errors}")
endif()
if(errors MATCHES "picked")
  message(FATAL_ERROR "The circle checker did not follow the member filled with what a function of the layers returns:\n${errors}")
endif()
message(STATUS "The five circles of functions across lower and upper were reported, the three of files, and the table whose fills are not found.")
