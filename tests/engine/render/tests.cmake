# The render tests read the generated box-shadow images back from their own embedded table.
velkor_embed_resources(${TEST_TARGET} FILES ${VELKOR_BOX_SHADOW_FILES})
add_dependencies(${TEST_TARGET} velkor_box_shadow_images)
target_link_libraries(${TEST_TARGET} PRIVATE PNG::PNG)
# The fake vertex batch and other test doubles.
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
