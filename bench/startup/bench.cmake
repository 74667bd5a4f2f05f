# Start-up and memory (bench/startup/run.sh): example-shapes' program built here under its own name, its SFML twin
# when Debian's libsfml-dev is there, the preloaded present stamp and the launcher that starts its clock.
add_executable(startup_shapes "${CMAKE_SOURCE_DIR}/examples/shapes/main.cpp")
target_link_libraries(startup_shapes PRIVATE velkor)
velkor_target_defaults(startup_shapes)
velkor_engine_entry(startup_shapes)
velkor_executable_hooks(startup_shapes)

add_library(startup_stamp MODULE "${CMAKE_CURRENT_LIST_DIR}/startstamp.c")
target_link_libraries(startup_stamp PRIVATE ${CMAKE_DL_LIBS} Threads::Threads)
set_target_properties(startup_stamp PROPERTIES PREFIX "" C_STANDARD 11)
add_executable(startup_launch "${CMAKE_CURRENT_LIST_DIR}/startlaunch.c")
set_target_properties(startup_launch PROPERTIES C_STANDARD 11)

find_package(SFML 2.5 COMPONENTS graphics window system QUIET)
if(SFML_FOUND)
  add_executable(startup_shapes_sfml "${CMAKE_CURRENT_LIST_DIR}/shapes_sfml.cpp")
  target_link_libraries(startup_shapes_sfml PRIVATE sfml-graphics sfml-window sfml-system)
  target_compile_features(startup_shapes_sfml PRIVATE cxx_std_20)
else()
  message(STATUS "SFML 2.5 not found (Debian libsfml-dev): the start-up benchmark's SFML twin is left out")
endif()
