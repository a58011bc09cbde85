# Run by ctest: the fixture must compile, and its layer-check link must fail
# with an undefined reference to the world's change_level, and for no other
# reason.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target tamv_layer_fixture
                RESULT_VARIABLE compiled OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT compiled EQUAL 0)
  message(FATAL_ERROR "The fixture did not compile, so its link proves nothing:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target layer_check_fixture
                RESULT_VARIABLE linked OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(linked EQUAL 0)
  message(FATAL_ERROR "An items object calling the world linked with the layers below items.")
endif()
if(NOT output MATCHES "undefined reference to `change_level\\(int\\)'")
  message(FATAL_ERROR "The layer-check link failed, but not on the call against the order:\n${output}")
endif()
message(STATUS "The call against the order failed the link: undefined reference to change_level(int).")
