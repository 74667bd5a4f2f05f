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
