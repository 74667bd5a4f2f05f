# The script host: bound calls from script loops against C++ (script_calls), the script array against
# std::vector (script_containers).
add_executable(script_calls "${CMAKE_CURRENT_LIST_DIR}/script_calls.cpp")
target_link_libraries(script_calls PRIVATE velkor benchmark::benchmark)
target_include_directories(script_calls PRIVATE "${CMAKE_SOURCE_DIR}/bench")
velkor_target_defaults(script_calls)
velkor_script_program(script_calls)
set_property(TARGET script_calls PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(script_calls)

add_executable(script_containers "${CMAKE_CURRENT_LIST_DIR}/script_containers.cpp")
target_link_libraries(script_containers PRIVATE velkor benchmark::benchmark)
target_include_directories(script_containers PRIVATE "${CMAKE_SOURCE_DIR}/bench")
velkor_target_defaults(script_containers)
velkor_script_program(script_containers)
set_property(TARGET script_containers PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(script_containers)

# Script value types (ColorF lerp, a Vec2 loop, a Mat3x2 point transform) against C++ and a trivial bound call.
add_executable(script_values "${CMAKE_CURRENT_LIST_DIR}/script_values.cpp")
target_link_libraries(script_values PRIVATE velkor benchmark::benchmark)
target_include_directories(script_values PRIVATE "${CMAKE_SOURCE_DIR}/bench")
velkor_target_defaults(script_values)
velkor_script_program(script_values)
set_property(TARGET script_values PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(script_values)

# Text files from scripts against C++ (script_files).
add_executable(script_files "${CMAKE_CURRENT_LIST_DIR}/script_files.cpp")
target_link_libraries(script_files PRIVATE velkor benchmark::benchmark)
target_include_directories(script_files PRIVATE "${CMAKE_SOURCE_DIR}/bench")
velkor_target_defaults(script_files)
velkor_script_program(script_files)
set_property(TARGET script_files PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(script_files)
