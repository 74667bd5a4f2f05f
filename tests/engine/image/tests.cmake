# The palettes against the CSS colour keywords, through Debian's python3-webcolors.
add_executable(palette_dump "${CMAKE_SOURCE_DIR}/tests/support/PaletteDump.cpp")
target_link_libraries(palette_dump PRIVATE velkor)
velkor_target_defaults(palette_dump)
add_test(NAME image.palette_matches_css3
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/check_palette.py" $<TARGET_FILE:palette_dump>)
set_tests_properties(image.palette_matches_css3 PROPERTIES LABELS image ENVIRONMENT "VELKOR_NONINTERACTIVE=1")
