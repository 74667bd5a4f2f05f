# The simulator's benchmarks, linked to the application library.
add_executable(hovrix_flight_step "${CMAKE_CURRENT_LIST_DIR}/flight_step.cpp")
target_link_libraries(hovrix_flight_step PRIVATE hovrix_app benchmark::benchmark)
target_include_directories(hovrix_flight_step PRIVATE "${CMAKE_SOURCE_DIR}/bench")
velkor_target_defaults(hovrix_flight_step)
set_property(TARGET hovrix_flight_step PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(hovrix_flight_step)
