# Runs without a window or an engine. A new document is saved, then loaded and saved again by a second run; a
# settings file of a user's is loaded, edited and saved back.
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} RUNS 2 FILES example.ini
  EXPECT "example.ini did not load; starting a new document." "Saved example.ini (Stats.Runs = 1)."
         "Loaded example.ini:" "[Window]" "  Title = Hovrix" "[Stats]" "  Runs = 1" "Saved example.ini (Stats.Runs = 2).")
velkor_example_test(${EXAMPLE_TARGET} NAME ini_user_file ARGS sample.ini COPY "${CMAKE_CURRENT_LIST_DIR}/sample.ini"
  EXPECT "Loaded sample.ini:" "(global)" "  version = 3" "  Size = 1280x720" "  Runs = 7"
         "Window.Title reads \"Hovrix\"" "Saved sample.ini (Stats.Runs = 8).")
