# The 2D rendering benchmark's programs (bench/render2d/run.sh runs them): the engine's, on the OpenGL back end and on
# the Direct3D 11 back end, the Direct3D 11 layer's own program, and the SFML twin when Debian's libsfml-dev is there.
add_executable(render2d_velkor "${CMAKE_CURRENT_LIST_DIR}/VelkorScenes.cpp")
target_link_libraries(render2d_velkor PRIVATE velkor)
velkor_target_defaults(render2d_velkor)
velkor_set_renderer(render2d_velkor OpenGL)
velkor_engine_entry(render2d_velkor)

add_executable(render2d_velkor_d3d11 "${CMAKE_CURRENT_LIST_DIR}/VelkorScenes.cpp")
target_link_libraries(render2d_velkor_d3d11 PRIVATE velkor)
velkor_target_defaults(render2d_velkor_d3d11)
velkor_set_renderer(render2d_velkor_d3d11 Direct3D11)
velkor_engine_entry(render2d_velkor_d3d11)

# The layer's calls against plain GL calls with the same programs (RENDER2D_API=layer|gl), without the engine.
add_executable(render2d_d3d11layer "${CMAKE_CURRENT_LIST_DIR}/LayerScenes.cpp")
target_link_libraries(render2d_d3d11layer PRIVATE velkor)
velkor_target_defaults(render2d_d3d11layer)
velkor_set_renderer(render2d_d3d11layer Headless)
velkor_embed_resources(render2d_d3d11layer ROOTS "${CMAKE_SOURCE_DIR}/resources" FILES ${VELKOR_D3D11_SHADER_FILES})
add_dependencies(render2d_d3d11layer velkor_d3d11_shaders)

find_package(SFML 2.5 COMPONENTS graphics window system QUIET)
if(SFML_FOUND)
  find_package(OpenGL REQUIRED)
  add_executable(render2d_sfml "${CMAKE_CURRENT_LIST_DIR}/SfmlScenes.cpp")
  target_link_libraries(render2d_sfml PRIVATE sfml-graphics sfml-window sfml-system OpenGL::GL)
  target_compile_features(render2d_sfml PRIVATE cxx_std_20)
else()
  message(STATUS "SFML 2.5 not found (Debian libsfml-dev): the render2d SFML twin is left out")
endif()
