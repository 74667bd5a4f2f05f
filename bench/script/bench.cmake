# The script host: bound calls from script loops against C++ (script_calls).
add_executable(script_calls "${CMAKE_CURRENT_LIST_DIR}/script_calls.cpp")
target_link_libraries(script_calls PRIVATE velkor benchmark::benchmark)
target_include_directories(script_calls PRIVATE "${CMAKE_SOURCE_DIR}/bench")
velkor_target_defaults(script_calls)
velkor_script_program(script_calls)
set_property(TARGET script_calls PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(script_calls)
