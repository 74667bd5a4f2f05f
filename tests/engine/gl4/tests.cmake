# The OpenGL back end's tests. Test doubles (the counted GL table) live in tests/support.
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/tests/support")

# Every engine GLSL program passes the reference compiler (Debian's glslang-tools).
find_program(VELKOR_GLSLANG_VALIDATOR glslangValidator)
if(VELKOR_GLSLANG_VALIDATOR)
  file(GLOB _gl4_glsl_programs CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/resources/engine/shader/glsl/*.vert"
    "${CMAKE_SOURCE_DIR}/resources/engine/shader/glsl/*.frag")
  add_test(NAME gl4.glslang_validator COMMAND "${VELKOR_GLSLANG_VALIDATOR}" ${_gl4_glsl_programs})
  set_tests_properties(gl4.glslang_validator PROPERTIES LABELS ${TEST_AREA})
else()
  message(WARNING "glslangValidator not found (Debian glslang-tools): the GLSL validation tests are left out")
endif()

# The tests that need a context: one executable on the in-process OpenGL test engine (tests/support/gl4), run
# as one CTest test per suite, so each suite starts one X server and one engine. Labels gl4 and gl.
include("${CMAKE_SOURCE_DIR}/tests/support/gl4/GL4Harness.cmake")
set(_gl4_context_sources)
foreach(name IN ITEMS CommandStreamTest PixelTest ProgramTest Renderer2DTest Renderer3DTest ShaderFormulaTest ShaderTest
    SkyTest StartupTest StateEffectTest TextureTest VideoTest)
  list(APPEND _gl4_context_sources "${CMAKE_CURRENT_LIST_DIR}/opengl/${name}.cpp")
endforeach()
list(APPEND _gl4_context_sources "${CMAKE_CURRENT_LIST_DIR}/opengl/TrailTest.cpp"
  "${CMAKE_SOURCE_DIR}/tests/support/CommandStreamDump.cpp" "${CMAKE_SOURCE_DIR}/tests/support/render/PixelScenes.cpp")
velkor_add_gl4_test_executable(test_gl4_opengl ${_gl4_context_sources})
target_include_directories(test_gl4_opengl PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/tests/support")
# A whole engine program on the OpenGL components (the engine's entry, its two threads), run by the GLProgram tests.
add_executable(gl4_program_child "${CMAKE_CURRENT_LIST_DIR}/children/GLProgramChild.cpp")
target_link_libraries(gl4_program_child PRIVATE velkor velkor_test_xvfb)
velkor_target_defaults(gl4_program_child)
velkor_set_renderer(gl4_program_child OpenGL)
velkor_engine_entry(gl4_program_child)
add_dependencies(test_gl4_opengl gl4_program_child)
target_compile_definitions(test_gl4_opengl PRIVATE "VELKOR_GL_PROGRAM_CHILD=\"$<TARGET_FILE:gl4_program_child>\"")

# The video clip comes from the image tests' clips (tests/engine/image/VideoClips.cmake).
add_dependencies(test_gl4_opengl image_video_clips)
target_compile_definitions(test_gl4_opengl PRIVATE "VELKOR_VIDEO_CLIPS_DIR=\"${CMAKE_BINARY_DIR}/videoclips\"")

foreach(suite IN ITEMS GLStartup GLPixels GLTextures GLShaders GLStates GLRenderer2D GLShaderFormulas GL3DStartup GL3D
    GL3DPixels GLSky GLProgram GLVideo GLTrail GLCommandStreams)
  add_test(NAME gl4.${suite} COMMAND test_gl4_opengl "--gtest_filter=${suite}.*:${suite}/*")
  set_tests_properties(gl4.${suite} PROPERTIES LABELS "${TEST_AREA};gl"
    ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy")
endforeach()
