# Run after the page is linked (cmake -P): puts the web app manifest and its icons beside the
# page and writes the service worker for this build, named after a digest of the files it keeps.
#   -DPAGE_DIR=the page's folder -DWEB_DIR=web/ -DICON_DIR=assets/sprites/app
foreach(icon icon_192.png icon_512.png)
  file(COPY_FILE "${ICON_DIR}/${icon}" "${PAGE_DIR}/${icon}" ONLY_IF_DIFFERENT)
endforeach()
file(COPY_FILE "${WEB_DIR}/manifest.webmanifest" "${PAGE_DIR}/manifest.webmanifest" ONLY_IF_DIFFERENT)

# The page's start needs these; every other file of the page (a later asset package, say) is
# fetched once the worker runs. Precompressed twins (.br, .gz) are the server's business.
set(core vesmora.html vesmora.js vesmora.wasm vesmora.data manifest.webmanifest icon_192.png icon_512.png)
file(GLOB names RELATIVE "${PAGE_DIR}" "${PAGE_DIR}/*.html" "${PAGE_DIR}/*.js" "${PAGE_DIR}/*.wasm"
     "${PAGE_DIR}/*.data" "${PAGE_DIR}/*.png" "${PAGE_DIR}/*.webmanifest")
list(SORT names)
list(REMOVE_ITEM names sw.js)
set(digests "")
set(later "")
foreach(name ${names})
  file(SHA256 "${PAGE_DIR}/${name}" sum)
  string(APPEND digests "${name}:${sum}\n")
  list(FIND core "${name}" at)
  if(at LESS 0)
    list(APPEND later "'${name}'")
  endif()
endforeach()
set(kept "")
foreach(name ${core})
  if(EXISTS "${PAGE_DIR}/${name}")
    list(APPEND kept "'${name}'")
  endif()
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 VESMORA_WEB_BUILD)
list(JOIN kept ", " VESMORA_WEB_CORE)
list(JOIN later ", " VESMORA_WEB_LATER)
configure_file("${WEB_DIR}/sw.js.in" "${PAGE_DIR}/sw.js" @ONLY)
