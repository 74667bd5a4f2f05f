# The program itself, run as a user would, with its output line checked.
add_test(NAME app.hovrix_runs COMMAND hovrix)
set_tests_properties(app.hovrix_runs PROPERTIES
  LABELS app
  ENVIRONMENT "VELKOR_NONINTERACTIVE=1"
  PASS_REGULAR_EXPRESSION "^Hovrix +\\| 0XFF \\| 0\\.7\n$")
