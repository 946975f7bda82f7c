# The page's assets in three packages. vesmora.data, preloaded before the game starts, holds
# the tables, templates, sounds and font and the pictures of the first screen a player sees:
# level 1's board with its guide (a new player) or the home screen (one coming back). Once the
# first frame shows, the page fetches vesmora-screens.data (every other screen's pictures: the
# level-won screen, the dialogs, the calendar, the shop) and then vesmora-skins.data (every
# theme, every background, tube and ball set but the first, and the skins screen's pictures),
# each through its loader (vesmora-screens.js, vesmora-skins.js, from Emscripten's packager).
# A picture shown before its package is in is laid out at its size, from sprites/arriving.json
# in vesmora.data, and drawn when it arrives. The page's own icons (sprites/app) are beside
# the page, not in a package. The file names are part of the page: an offline cache keeps
# vesmora.html, vesmora.js, vesmora.wasm and the three packages with their loaders.
#
# Sets web_first_board_excludes (link options) and web_arriving (the sizes file), and adds the
# target vesmora_web_later that makes the later packages beside the page.
set(web_assets ${CMAKE_SOURCE_DIR}/assets)
set(web_first_screen_regex
    "^sprites/(ball_cover|particle_star)\\.png$|^sprites/(GameTube|gameballs)_1/|^sprites/BG/GameBG_1\\.png$|^sprites/guide/|^sprites/ui/(level_bg|start_banner|splevel_bg|no_move|badge_ad|badge_count|btn_(addtube|back|hint|restart|settings|skins|undo|wide_green)|home_[a-z]+)\\.png$")
set(web_skin_regex
    "^sprites/(Theme|ShowIcon|collection)/|^sprites/BG/GameBG_([2-9]|[1-9][0-9])|^sprites/(GameTube|gameballs)_([2-9]|[1-9][0-9])/")
file(GLOB_RECURSE web_pngs RELATIVE ${web_assets} CONFIGURE_DEPENDS ${web_assets}/sprites/*.png)
list(SORT web_pngs)

set(web_first_board_excludes "--exclude-file=${web_assets}/sprites/app")
set(web_sizes)
set(web_later_outputs)
foreach(package screens skins)
  set(web_${package}_items)
  set(web_${package}_files)
endforeach()
foreach(png ${web_pngs})
  if(png MATCHES "^sprites/app/" OR png MATCHES "${web_first_screen_regex}")
    continue()
  elseif(png MATCHES "${web_skin_regex}")
    set(package skins)
  else()
    set(package screens)
  endif()
  list(APPEND web_first_board_excludes "--exclude-file=${web_assets}/${png}")
  list(APPEND web_${package}_items "${web_assets}/${png}@/assets/${png}")
  list(APPEND web_${package}_files "${web_assets}/${png}")
  # Width and height from the PNG's header (bytes 16 to 23, big-endian).
  file(READ ${web_assets}/${png} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 w_hex)
  string(SUBSTRING "${header}" 8 8 h_hex)
  math(EXPR w "0x${w_hex}")
  math(EXPR h "0x${h_hex}")
  string(REGEX REPLACE "^sprites/(.*)\\.png$" "\\1" key "${png}")
  list(APPEND web_sizes "\"${key}\": [${w}, ${h}]")
endforeach()
list(JOIN web_sizes ",\n  " web_sizes_text)
set(web_arriving ${CMAKE_CURRENT_BINARY_DIR}/web-assets/arriving.json)
file(CONFIGURE OUTPUT ${web_arriving} CONTENT "{\n  ${web_sizes_text}\n}\n" @ONLY)

foreach(package screens skins)
  set(data ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/vesmora-${package}.data)
  add_custom_command(
    OUTPUT ${data} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/vesmora-${package}.js
    COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py vesmora-${package}.data
            --preload ${web_${package}_items} --js-output=vesmora-${package}.js --no-node
    WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    DEPENDS ${web_${package}_files}
    COMMENT "Packing the ${package}' pictures into vesmora-${package}.data"
    VERBATIM)
  list(APPEND web_later_outputs ${data})
endforeach()
add_custom_target(vesmora_web_later DEPENDS ${web_later_outputs})
