# Runs the stage generator into OUT and compares its picture with the one in ASSETS.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${GENERATOR} ${STAGES} ${OUT}/data.bmp RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "stagegen failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/data.bmp ${ASSETS}/data.bmp
  RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "assets/data.bmp is out of date: run stagegen ${STAGES} ${ASSETS}/data.bmp")
endif()
