# The print overlay benchmark (run by hand, bench/print/run.sh): 40 visible lines against the same lines pre-built and
# drawn into rectangles, and an idle overlay's frame against one uncontended mutex lock, on the OpenGL back end.
add_executable(gui_print "${CMAKE_CURRENT_LIST_DIR}/PrintOverlay.cpp")
target_link_libraries(gui_print PRIVATE velkor)
velkor_target_defaults(gui_print)
velkor_set_renderer(gui_print OpenGL)
velkor_engine_entry(gui_print)
