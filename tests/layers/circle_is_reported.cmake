# Run by ctest: the circle checker, given a fixture's objects in the build's
# layout, reports the circles of calls across lower and upper and fails:
# - lower_run -> upper_hook (through the table) -> lower_helper -> lower_run;
# - lower_dispatch -> a static dispatch_key -> menu_command (through the
#   table) -> the const table of static commands -> open_sheet ->
#   lower_dispatch;
# and not lower/notes.cpp with upper/report.cpp, whose different functions
# call each other with no call coming back; the table's own file stays out.
# The file-level graph (--files) joins those two files as well. A ceiling
# of the functions (--files: files) found lets the checker pass.
set(fixture ${SOURCE_DIR}/tests/layers/circle)
set(objects ${BINARY_DIR}/call_circle_fixture)
file(REMOVE_RECURSE ${objects})
foreach(source lower/links lower/caller lower/notes lower/dispatch upper/filler upper/report upper/menu)
  get_filename_component(folder ${source} DIRECTORY)
  set(object_dir ${objects}/CMakeFiles/tamv_${folder}.dir/src/${folder})
  file(MAKE_DIRECTORY ${object_dir})
  get_filename_component(name ${source} NAME)
  execute_process(COMMAND ${COMPILER} -std=c++20 -c ${fixture}/${source}.cpp -o ${object_dir}/${name}.cpp.o
                  RESULT_VARIABLE compiled ERROR_VARIABLE output)
  if(NOT compiled EQUAL 0)
    message(FATAL_ERROR "The fixture's ${source}.cpp did not compile:\n${output}")
  endif()
endforeach()

execute_process(COMMAND ${TOOL} ${objects} ${fixture} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "The circle checker gave ${result}, not 1, on two circles:\n${output}${errors}")
endif()
if(NOT output MATCHES "call circle [12] across 2 folders \\(lower, upper\\), 3 functions in 2 files:\n  lower/caller.cpp: lower_helper\\(\\)\n  lower/caller.cpp: lower_run\\(\\)\n  upper/filler.cpp: upper_hook\\(\\)\n its files:\n  lower/caller.cpp\n  upper/filler.cpp\n")
  message(FATAL_ERROR "The circle checker did not report the circle through the table:\n${output}")
endif()
if(NOT output MATCHES "call circle [12] across 2 folders \\(lower, upper\\), 4 functions in 2 files:\n  lower/dispatch.cpp: \\(anonymous namespace\\)::dispatch_key\\(int\\)\n  lower/dispatch.cpp: lower_dispatch\\(int\\)\n  upper/menu.cpp: \\(anonymous namespace\\)::open_sheet\\(\\)\n  upper/menu.cpp: menu_command\\(int\\)\n its files:\n  lower/dispatch.cpp\n  upper/menu.cpp\n")
  message(FATAL_ERROR "The circle checker did not report the circle through the const table of static commands:\n${output}")
endif()
if(output MATCHES "notes|report")
  message(FATAL_ERROR "The circle checker reported a circle of notes.cpp and report.cpp:\n${output}")
endif()
if(NOT output MATCHES "1 tables of pointers \\(3 pointers\\), 2 circles across folders holding 7 functions in 4 files")
  message(FATAL_ERROR "The circle checker's figures are wrong:\n${output}")
endif()
execute_process(COMMAND ${TOOL} ${objects} ${fixture} --most 7 RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The circle checker failed with the seven functions allowed:\n${output}${errors}")
endif()
execute_process(COMMAND ${TOOL} ${objects} ${fixture} --most 6 RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "The circle checker passed with six functions allowed, seven found:\n${output}")
endif()

execute_process(COMMAND ${TOOL} ${objects} ${fixture} --files RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "The file-level circle checker gave ${result}, not 1:\n${output}${errors}")
endif()
foreach(pair "lower/caller.cpp\n  upper/filler.cpp" "lower/dispatch.cpp\n  upper/menu.cpp"
             "lower/notes.cpp\n  upper/report.cpp")
  if(NOT output MATCHES "call circle [123] across 2 folders \\(lower, upper\\), 2 files:\n  ${pair}\n")
    message(FATAL_ERROR "The file-level circle checker did not report the circle of ${pair}:\n${output}")
  endif()
endforeach()
if(NOT output MATCHES "1 tables of pointers \\(3 pointers\\), 3 circles across folders holding 6 files")
  message(FATAL_ERROR "The file-level circle checker's figures are wrong:\n${output}")
endif()
execute_process(COMMAND ${TOOL} ${objects} ${fixture} --files --most 6 RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The file-level circle checker failed with the six files allowed:\n${output}${errors}")
endif()
message(STATUS "The two circles of functions across lower and upper were reported, and the three of files.")
