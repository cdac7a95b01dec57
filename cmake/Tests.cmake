# Unit tests beside their subsystem, scenario tests in tests/, the benchmarks, and
# the end-to-end run of the real game under a virtual X server.
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

enable_testing()
file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*_test.cpp ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
file(GLOB test_support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_executable(talus_tests ${test_sources} ${test_support})
target_include_directories(talus_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(talus_tests PRIVATE TALUS_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                               TALUS_BINARY_DIR="${CMAKE_BINARY_DIR}")
target_link_libraries(talus_tests PRIVATE talus_headless GTest::gtest_main)
include(GoogleTest)
gtest_discover_tests(talus_tests WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60)

file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
add_executable(talus_bench ${bench_sources})
target_link_libraries(talus_bench PRIVATE talus_headless benchmark::benchmark_main)

# The end-to-end run compares the game's message box with one this helper shows.
add_executable(show_message_box ${CMAKE_SOURCE_DIR}/tests/show_message_box.cpp)
target_link_libraries(show_message_box PRIVATE SDL2::SDL2)
add_test(NAME end_to_end_xvfb
  COMMAND ${CMAKE_SOURCE_DIR}/tests/end_to_end.sh $<TARGET_FILE:talus> $<TARGET_FILE:show_message_box>)
set_tests_properties(end_to_end_xvfb PROPERTIES TIMEOUT 120 LABELS e2e RUN_SERIAL TRUE)

# The scripted player on real stages: talus_autoplay [stage ...] prints a table.
add_executable(talus_autoplay ${CMAKE_SOURCE_DIR}/tests/autoplay/autoplay_main.cpp
                              ${CMAKE_SOURCE_DIR}/tests/support/scripted_player.cpp)
target_include_directories(talus_autoplay PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(talus_autoplay PRIVATE talus_headless)

# The game played from the title with xdotool: panels, the name entry, stage 1, a
# pause, and a volume that the next start finds; its screens go to <build>/screens.
add_test(NAME end_to_end_player_xvfb COMMAND ${CMAKE_SOURCE_DIR}/tests/end_to_end_player.sh $<TARGET_FILE:talus>)
set_tests_properties(end_to_end_player_xvfb PROPERTIES TIMEOUT 180 LABELS e2e RUN_SERIAL TRUE
                     ENVIRONMENT TALUS_SCREENS=${CMAKE_BINARY_DIR}/screens)

# Random play for as long as asked, recorded in a journal; or a journal replayed.
add_executable(talus_soak ${CMAKE_SOURCE_DIR}/tests/soak/soak_main.cpp ${CMAKE_SOURCE_DIR}/tests/support/soak.cpp
                          ${CMAKE_SOURCE_DIR}/tests/support/journal_replay.cpp)
target_include_directories(talus_soak PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(talus_soak PRIVATE talus_headless)

# Journals of the real program: a damaged one is refused before the game starts,
# and a game recorded on the SDL2 backend under a virtual X server replays
# headless with the same frames.
add_test(NAME damaged_journal_refused
  COMMAND ${CMAKE_SOURCE_DIR}/tests/journals/damaged_journal.sh $<TARGET_FILE:talus>)
add_test(NAME journal_sdl_to_headless_xvfb
  COMMAND ${CMAKE_SOURCE_DIR}/tests/journals/record.sh $<TARGET_FILE:talus>
          ${CMAKE_BINARY_DIR}/sdl_recorded.journal $<TARGET_FILE:talus_soak>)
set_tests_properties(journal_sdl_to_headless_xvfb PROPERTIES TIMEOUT 120 LABELS e2e RUN_SERIAL TRUE)

# The game's state printed as it changes, for scripts that play it under a virtual
# X server: full screen and a window with a window manager, driven with xdotool.
add_executable(game_probe ${CMAKE_SOURCE_DIR}/tests/game_probe/game_probe_main.cpp)
target_link_libraries(game_probe PRIVATE talus_sdl)
add_test(NAME window_mode_xvfb
  COMMAND ${CMAKE_SOURCE_DIR}/tests/window_mode.sh $<TARGET_FILE:game_probe>)
set_tests_properties(window_mode_xvfb PROPERTIES TIMEOUT 90 LABELS e2e RUN_SERIAL TRUE)

# The .deb made from this build, unpacked and played from a folder of its own.
add_test(NAME installed_game_xvfb COMMAND ${CMAKE_SOURCE_DIR}/tests/installed_game.sh ${CMAKE_BINARY_DIR})
set_tests_properties(installed_game_xvfb PROPERTIES TIMEOUT 180 LABELS e2e RUN_SERIAL TRUE)
