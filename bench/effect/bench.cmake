# The effect group step (bench/effect/run.sh runs it) against a plain walk over a vector of owned effects with the
# same virtual calls and an erase-remove, measured in the same run.
add_executable(effect_update "${CMAKE_CURRENT_LIST_DIR}/effect_update.cpp")
target_link_libraries(effect_update PRIVATE velkor benchmark::benchmark)
target_include_directories(effect_update PRIVATE "${CMAKE_SOURCE_DIR}/bench")
velkor_target_defaults(effect_update)
set_property(TARGET effect_update PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(effect_update)
