# The engine's Direct3D 11 shader containers ride along in this test's own table, as the back end embeds them.
velkor_embed_resources(${TEST_TARGET} FILES ${VELKOR_D3D11_SHADER_FILES})
add_dependencies(${TEST_TARGET} velkor_d3d11_shaders)
