# Fails when an include points up the module's layers, or when the host reaches into
# the module past its interfaces. Run as `cmake -DROOT=<source dir> -P LayerCheck.cmake`.
#
# The module's folders from the ground up; a file may include its own folder and the
# folders below it. The host may include the platform's headers and the module's
# interfaces (which bring the view records their operations take).
set(LAYERS foundation view interfaces items routepoints control editing documents module)
# Inside the control the same rule holds for the folders listed here, from the
# ground up: the control base (with the in-place editor, which knows the one that
# opens it only through an interface of its own) and the undo history (which knows
# its owner only as a snapshot source and target) never include the flowchart control.
set(CONTROL_LAYERS base undo flowchart)
set(HOST_ALLOWED interfaces)

file(GLOB PLATFORM_LIBRARIES RELATIVE ${ROOT}/platform/include ${ROOT}/platform/include/*)

function(module_folder_of include result)
  string(REGEX MATCH "^[^/]+" top "${include}")
  list(FIND LAYERS "${top}" rank)
  set(${result} ${rank} PARENT_SCOPE)
endfunction()

# The rank of a path's folder inside control/, or -1 outside the listed ones.
function(control_folder_of path result)
  set(rank -1)
  if(path MATCHES "^control/([^/]+)/")
    list(FIND CONTROL_LAYERS "${CMAKE_MATCH_1}" rank)
  endif()
  set(${result} ${rank} PARENT_SCOPE)
endfunction()

set(violations "")
file(GLOB_RECURSE MODULE_FILES ${ROOT}/src/*.h ${ROOT}/src/*.cpp)
foreach(file ${MODULE_FILES})
  file(RELATIVE_PATH rel ${ROOT}/src ${file})
  module_folder_of("${rel}" own)
  if(own EQUAL -1)
    list(APPEND violations "src/${rel}: lies in no layer")
    continue()
  endif()
  control_folder_of("${rel}" ownRoom)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE ".*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" include "${line}")
    module_folder_of("${include}" rank)
    if(rank GREATER own)
      list(APPEND violations "src/${rel}: includes \"${include}\", a layer above its own")
    endif()
    control_folder_of("${include}" includedRoom)
    if(ownRoom GREATER -1 AND includedRoom GREATER ownRoom)
      list(APPEND violations "src/${rel}: includes \"${include}\", a folder of the control above its own")
    endif()
  endforeach()
endforeach()

file(GLOB HOST_FILES ${ROOT}/host/*.h ${ROOT}/host/*.cpp)
foreach(file ${HOST_FILES})
  file(RELATIVE_PATH rel ${ROOT} ${file})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE ".*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" include "${line}")
    string(REGEX MATCH "^[^/]+" top "${include}")
    if(NOT include MATCHES "/")
      continue()  # the host's own headers
    endif()
    list(FIND PLATFORM_LIBRARIES "${top}" platform)
    list(FIND HOST_ALLOWED "${top}" allowed)
    if(platform EQUAL -1 AND allowed EQUAL -1)
      list(APPEND violations "${rel}: includes \"${include}\", which is neither the platform nor the module's interfaces")
    endif()
  endforeach()
endforeach()

# The platform stands below the module and never includes it.
file(GLOB_RECURSE PLATFORM_FILES ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp)
foreach(file ${PLATFORM_FILES})
  file(RELATIVE_PATH rel ${ROOT} ${file})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE ".*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" include "${line}")
    module_folder_of("${include}" rank)
    if(NOT rank EQUAL -1)
      list(APPEND violations "${rel}: includes \"${include}\" of the module")
    endif()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes that break the layers:\n  ${text}")
endif()
