# The simulator's generated assets, made at build time under ${CMAKE_BINARY_DIR}/generated/.
# HOVRIX_ASSET_FILES holds the (resource name, file) pairs for velkor_embed_resources(... FILES ...);
# a target that embeds them also needs add_dependencies(<target> hovrix_assets).
# Debian's interpreter: the sound generator needs only the standard library, the picture generator Debian's
# python3-pil and fonts-mplus, and the checks Debian's numpy.
set(HOVRIX_PYTHON /usr/bin/python3)

set(HOVRIX_SOUND_EFFECT_FILES
  fly_normal_loop.wav fly_normal_start.wav fly_rotation.wav fly_rise_start.wav fly_rise_loop.wav
  fly_descent_start.wav fly_descent_loop.wav ground_landing.wav ground_start.wav ground_loop.wav
  wind_1.wav wind_2.wav system_beep.wav system_beep_double.wav system_title.wav)

set(_hovrix_sound_dir "${CMAKE_BINARY_DIR}/generated/Hovrix/sound/se")
set(HOVRIX_SOUND_DIR "${_hovrix_sound_dir}")
set(HOVRIX_SOUND_GENERATOR "${CMAKE_CURRENT_LIST_DIR}/sounds/make_sounds.py")
set(HOVRIX_ASSET_FILES)
set(_hovrix_sound_outputs)
foreach(file IN LISTS HOVRIX_SOUND_EFFECT_FILES)
  list(APPEND HOVRIX_ASSET_FILES Hovrix/sound/se/${file} "${_hovrix_sound_dir}/${file}")
  list(APPEND _hovrix_sound_outputs "${_hovrix_sound_dir}/${file}")
endforeach()
add_custom_command(OUTPUT ${_hovrix_sound_outputs}
  COMMAND "${HOVRIX_PYTHON}" "${HOVRIX_SOUND_GENERATOR}" "${_hovrix_sound_dir}"
  DEPENDS "${HOVRIX_SOUND_GENERATOR}"
  COMMENT "Making the sound effects"
  VERBATIM)
add_custom_target(hovrix_assets DEPENDS ${_hovrix_sound_outputs})

# The splash, title and controller-guide pictures and the window icon (Debian's python3-pil and fonts-mplus).
set(HOVRIX_SCREEN_FILES
  Hovrix/image/title/logo.png Hovrix/image/title/title.png
  Hovrix/image/tutorial/joystick_mode1_en.png Hovrix/image/tutorial/joystick_mode1_jp.png
  Hovrix/image/tutorial/joystick_mode2_en.png Hovrix/image/tutorial/joystick_mode2_jp.png
  engine/window/icon.png)
set(HOVRIX_SCREEN_DIR "${CMAKE_BINARY_DIR}/generated/screens")
set(HOVRIX_SCREEN_GENERATOR "${CMAKE_CURRENT_LIST_DIR}/screens/screens.py")
set(_hovrix_screen_outputs)
foreach(file IN LISTS HOVRIX_SCREEN_FILES)
  list(APPEND HOVRIX_ASSET_FILES ${file} "${HOVRIX_SCREEN_DIR}/${file}")
  list(APPEND _hovrix_screen_outputs "${HOVRIX_SCREEN_DIR}/${file}")
endforeach()
add_custom_command(OUTPUT ${_hovrix_screen_outputs}
  COMMAND "${HOVRIX_PYTHON}" "${HOVRIX_SCREEN_GENERATOR}" "${HOVRIX_SCREEN_DIR}"
  DEPENDS "${HOVRIX_SCREEN_GENERATOR}"
  COMMENT "Drawing the splash, title and guide pictures and the window icon"
  VERBATIM)
add_custom_target(hovrix_screens DEPENDS ${_hovrix_screen_outputs})
add_dependencies(hovrix_assets hovrix_screens)

# The drone's 28 sprites (Debian's python3-pil): nine poses of three frames and the stopped rotor.
set(HOVRIX_DRONE_POSES normal forward back left right forward-left forward-right back-left back-right)
set(_hovrix_drone_dir "${CMAKE_BINARY_DIR}/generated/Hovrix/image/unit/player")
set(HOVRIX_DRONE_DIR "${_hovrix_drone_dir}")
set(HOVRIX_DRONE_GENERATOR "${CMAKE_CURRENT_LIST_DIR}/drone/drone.py")
set(_hovrix_drone_outputs)
foreach(pose IN LISTS HOVRIX_DRONE_POSES)
  foreach(suffix "" _2 _3)
    list(APPEND _hovrix_drone_outputs "${_hovrix_drone_dir}/${pose}${suffix}.png")
    list(APPEND HOVRIX_ASSET_FILES Hovrix/image/unit/player/${pose}${suffix}.png "${_hovrix_drone_dir}/${pose}${suffix}.png")
  endforeach()
endforeach()
list(APPEND _hovrix_drone_outputs "${_hovrix_drone_dir}/ground-stop.png")
list(APPEND HOVRIX_ASSET_FILES Hovrix/image/unit/player/ground-stop.png "${_hovrix_drone_dir}/ground-stop.png")
add_custom_command(OUTPUT ${_hovrix_drone_outputs}
  COMMAND "${HOVRIX_PYTHON}" "${HOVRIX_DRONE_GENERATOR}" "${_hovrix_drone_dir}"
  DEPENDS "${HOVRIX_DRONE_GENERATOR}"
  COMMENT "Drawing the drone sprites"
  VERBATIM)
add_custom_target(hovrix_drone_images DEPENDS ${_hovrix_drone_outputs})
add_dependencies(hovrix_assets hovrix_drone_images)

# The menu's six picture buttons (Debian's python3-pil).
set(HOVRIX_UI_ICON_FILES drone.png wind.png controller.png gear.png power.png return.png)
set(HOVRIX_UI_ICON_DIR "${CMAKE_BINARY_DIR}/generated/Hovrix/image/ui")
set(HOVRIX_UI_ICON_GENERATOR "${CMAKE_CURRENT_LIST_DIR}/ui/icons.py")
set(_hovrix_ui_icon_outputs)
foreach(file IN LISTS HOVRIX_UI_ICON_FILES)
  list(APPEND HOVRIX_ASSET_FILES Hovrix/image/ui/${file} "${HOVRIX_UI_ICON_DIR}/${file}")
  list(APPEND _hovrix_ui_icon_outputs "${HOVRIX_UI_ICON_DIR}/${file}")
endforeach()
add_custom_command(OUTPUT ${_hovrix_ui_icon_outputs}
  COMMAND "${HOVRIX_PYTHON}" "${HOVRIX_UI_ICON_GENERATOR}" "${HOVRIX_UI_ICON_DIR}"
  DEPENDS "${HOVRIX_UI_ICON_GENERATOR}"
  COMMENT "Drawing the menu icons"
  VERBATIM)
add_custom_target(hovrix_ui_icons DEPENDS ${_hovrix_ui_icon_outputs})
add_dependencies(hovrix_assets hovrix_ui_icons)
