# The busy-disk shim the Hovrix run tests preload (each fsync below a chosen folder waits first), for the engine's
# tests of programs that start while another one syncs. Include this file from a test area's tests.cmake and call
#   velkor_use_slow_sync(<target>)
# which builds the shim with the target and gives it VELKOR_TEST_SLOW_SYNC, the shim's path.
if(NOT TARGET velkor_test_slow_sync)
  add_library(velkor_test_slow_sync MODULE "${CMAKE_SOURCE_DIR}/tests/app/scenes/slow_sync/slow_sync.c")
  target_link_libraries(velkor_test_slow_sync PRIVATE ${CMAKE_DL_LIBS})
  set_target_properties(velkor_test_slow_sync PROPERTIES PREFIX "" C_STANDARD 11)
endif()

function(velkor_use_slow_sync target)
  add_dependencies(${target} velkor_test_slow_sync)
  target_compile_definitions(${target} PRIVATE "VELKOR_TEST_SLOW_SYNC=\"$<TARGET_FILE:velkor_test_slow_sync>\"")
endfunction()
