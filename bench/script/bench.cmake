# The script host's benchmarks, one program each on the headless engine:
#   script_calls       bound calls from script loops against C++
#   script_containers  the script array against std::vector
#   script_values      value types (ColorF lerp, vector loops, a RectF test, a Mat3x2 transform) against C++ and
#                      a trivial bound call
#   script_files       text files from scripts against C++
#   script_frame       a script's frame loop and Print against C++
#   script_shapes      shape bindings (Circle::intersects, the generic LineStyleParameters::offset) against C++ and
#                      native calls
#   script_painting    a circle overwritten onto an image from a script against C++
#   script_audio       sound and input (a Wave filled sample by sample, KeyA.pressed()) against C++ and a trivial call
#   script_graphics    texture.draw, font(i).draw, font("Hello").draw and a Transformer2D scope (push and pop)
#                      from scripts against C++
#   script_garbage     the release of a script that leaves a long chain of script objects, against building it
#   script_limit       a 10^7-statement loop under a time limit that does not run out, against the loop without one
#   script_build       the checks before a build (tokens, self-initialization, constant operands) against the build
function(_velkor_script_bench name)
  add_executable(${name} "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.cpp")
  target_link_libraries(${name} PRIVATE velkor benchmark::benchmark)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/bench")
  velkor_target_defaults(${name})
  velkor_script_program(${name})
  set_property(TARGET ${name} PROPERTY VELKOR_DEFAULT_RENDERER Headless)
  velkor_executable_hooks(${name})
endfunction()


foreach(name IN ITEMS script_calls script_containers script_values script_files script_frame script_shapes
    script_painting script_audio script_graphics script_garbage script_limit script_build)
  _velkor_script_bench(${name})
endforeach()
