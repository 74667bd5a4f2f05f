# The application's tests link the same library as the program.
if(TEST_TARGET)
  target_link_libraries(${TEST_TARGET} PRIVATE hovrix_app)
endif()

# The program itself, run as a user would: its output line and its exit status are checked.
add_test(NAME app.hovrix_runs COMMAND sh -c "\"$1\"; echo \"exit=$?\"" sh $<TARGET_FILE:hovrix>)
set_tests_properties(app.hovrix_runs PROPERTIES
  LABELS app
  ENVIRONMENT "VELKOR_NONINTERACTIVE=1"
  PASS_REGULAR_EXPRESSION "^Hovrix    \\| 0XFF \\| 0\\.66667\nexit=0\n$")
