# The browser build: the core and the web backend linked into a page, with the
# sounds packed beside it. Configure with emcmake; scripts/web-build.sh does it.
set(TALUS_WEB_OUTPUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Folder for the page and its files")
find_program(NODE_EXECUTABLE NAMES node nodejs REQUIRED)

file(GLOB sounds CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/wave/*.wav)
set(packed_sounds ${CMAKE_BINARY_DIR}/packed/wave)
set(packed_stamp ${CMAKE_BINARY_DIR}/packed/stamp)
add_custom_command(OUTPUT ${packed_stamp}
  COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/pack-sounds.js ${CMAKE_SOURCE_DIR}/wave ${packed_sounds}
  COMMAND ${CMAKE_COMMAND} -E touch ${packed_stamp}
  DEPENDS ${sounds} ${CMAKE_SOURCE_DIR}/web/pack-sounds.js
  COMMENT "Packing the sounds for the page"
  VERBATIM)
add_custom_target(talus_web_sounds DEPENDS ${packed_stamp})

file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
add_executable(talus_web ${web_sources})
target_link_libraries(talus_web PRIVATE talus_core)
add_dependencies(talus_web talus_web_sounds)
set(page ${CMAKE_SOURCE_DIR}/web/talus.html)
set_target_properties(talus_web PROPERTIES
  OUTPUT_NAME talus SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${TALUS_WEB_OUTPUT}
  LINK_DEPENDS "${page};${packed_stamp}")
# The sounds go to the data folder, /talus/wave; the browser test reads the
# unpacked files through FS.
target_link_options(talus_web PRIVATE
  --shell-file ${page}
  --preload-file ${packed_sounds}@/talus/wave
  -lidbfs.js
  -sENVIRONMENT=web
  -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sEXPORTED_RUNTIME_METHODS=FS)
