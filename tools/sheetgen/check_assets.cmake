# Runs the generator into OUT and compares its pictures with those in ASSETS.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${GENERATOR} ${ART} ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "sheetgen failed: ${result}")
endif()
foreach(name bitmap.bmp icon.bmp icons/16.png icons/32.png icons/48.png icons/64.png icons/128.png icons/256.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${ASSETS}/${name}
    RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "assets/${name} is out of date: run sheetgen ${ART} ${ASSETS}")
  endif()
endforeach()
