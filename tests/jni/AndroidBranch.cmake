# Compiles (syntax only) the game's Android-only code paths with __ANDROID__ defined, against
# the desktop's headers: there is no NDK here, but a merge that breaks them shows at once.
# Arguments: CXX, INCLUDES and FILES (lists joined with "|").
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" files "${FILES}")
set(flags -std=c++20 -fsyntax-only -D__ANDROID__ -DVESMORA_VERSION="0" -DVESMORA_ASSET_DIR="vesmora")
foreach(dir ${includes})
  list(APPEND flags -I${dir})
endforeach()
foreach(file ${files})
  execute_process(COMMAND ${CXX} ${flags} ${file} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the Android branch of ${file} does not compile")
  endif()
endforeach()
