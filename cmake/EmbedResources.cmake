# talus_embed_resources(target NAME TYPE FILE ...): a static library whose generated
# source holds each FILE as a byte array, found at run time by name and type. A
# declared FILE that is missing stops the configuration: the game would only fail
# at run time. Only CMake itself is needed, so a fresh machine can build it.
function(talus_embed_resources target)
  set(entries "")
  set(files "")
  set(args ${ARGN})
  list(LENGTH args count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 3)
    math(EXPR type_i "${i} + 1")
    math(EXPR file_i "${i} + 2")
    list(GET args ${i} name)
    list(GET args ${type_i} type)
    list(GET args ${file_i} file)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "Resource ${name} is declared but ${file} is missing")
    endif()
    list(APPEND entries "${name}|${type}|${file}")
    list(APPEND files ${file})
  endforeach()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} "-DENTRIES=${entries}" -DOUT=${out}
            -P ${CMAKE_SOURCE_DIR}/cmake/WriteResources.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/WriteResources.cmake
    COMMENT "Embedding resources"
    VERBATIM)
  add_library(${target} STATIC ${out})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()
