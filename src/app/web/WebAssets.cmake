# The page's assets in two packages. The first board needs one theme and one skin set, so the
# page's own vesmora.data (preloaded before the game starts) holds everything but the skins'
# pictures: every theme, every background, tube and ball set but the first, and the skins
# screen's own pictures. Those are packed into vesmora-skins.data, which vesmora-skins.js (the
# packager's loader) fetches once the first board shows; until it is in, a skin's picture is
# drawn when it arrives. vesmora.data carries their sizes (sprites/arriving.json), so a screen
# can lay them out before. The file names are part of the page: an offline cache keeps
# vesmora.html, vesmora.js, vesmora.wasm, vesmora.data, vesmora-skins.js and vesmora-skins.data.
#
# Sets web_first_board_excludes (link options) and web_arriving (the sizes file), and adds the
# target vesmora_web_skins that makes the second package beside the page.
set(web_assets ${CMAKE_SOURCE_DIR}/assets)
set(web_skin_regex
    "^sprites/(Theme|ShowIcon|collection)/|^sprites/BG/GameBG_([2-9]|[1-9][0-9])|^sprites/(GameTube|gameballs)_([2-9]|[1-9][0-9])/")
file(GLOB_RECURSE web_pngs RELATIVE ${web_assets} CONFIGURE_DEPENDS ${web_assets}/sprites/*.png)
list(FILTER web_pngs INCLUDE REGEX "${web_skin_regex}")
list(SORT web_pngs)

set(web_first_board_excludes)
set(web_skin_items)
set(web_skin_files)
set(web_sizes)
foreach(png ${web_pngs})
  list(APPEND web_first_board_excludes "--exclude-file=${web_assets}/${png}")
  list(APPEND web_skin_items "${web_assets}/${png}@/assets/${png}")
  list(APPEND web_skin_files "${web_assets}/${png}")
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

set(web_skins_data ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/vesmora-skins.data)
add_custom_command(
  OUTPUT ${web_skins_data} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/vesmora-skins.js
  COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py vesmora-skins.data --preload ${web_skin_items}
          --js-output=vesmora-skins.js --no-node
  WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
  DEPENDS ${web_skin_files}
  COMMENT "Packing the skins' pictures into vesmora-skins.data"
  VERBATIM)
add_custom_target(vesmora_web_skins DEPENDS ${web_skins_data})
