# The application's tests link the same library as the program and embed its generated sound effects.
target_link_libraries(${TEST_TARGET} PRIVATE hovrix_app)
velkor_embed_resources(${TEST_TARGET} FILES ${HOVRIX_ASSET_FILES})
add_dependencies(${TEST_TARGET} hovrix_assets)
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests")

# The generated sound effects: format, level, pitch, sweeps, loop seams and repeatable output.
add_test(NAME app.sound_files_check
  COMMAND "${HOVRIX_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/core/check_sounds.py" "${HOVRIX_SOUND_GENERATOR}"
    "${HOVRIX_SOUND_DIR}")
set_tests_properties(app.sound_files_check PROPERTIES LABELS app)

# The program itself, run as a user would: its output line and its exit status are checked.
add_test(NAME app.hovrix_runs COMMAND sh -c "\"$1\"; echo \"exit=$?\"" sh $<TARGET_FILE:hovrix>)
set_tests_properties(app.hovrix_runs PROPERTIES
  LABELS app
  ENVIRONMENT "VELKOR_NONINTERACTIVE=1"
  PASS_REGULAR_EXPRESSION "^Hovrix    \\| 0XFF \\| 0\\.66667\nexit=0\n$")
