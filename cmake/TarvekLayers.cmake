# Include roots of the engine's layers. A layer's root is a folder of the
# build tree that holds links to the app/ folders of that layer and of the
# layers below, and nothing else, so that a source compiled against it finds
# no header of a higher layer: "view3d/..." in a model file does not compile.
# The spelling of an include stays the one below app/ ("model/scene/...").
# Window folders nested in a layer's folder (TARVEK_WINDOW_FOLDERS, e.g.
# model/systems/windows) are left out: their parent becomes a real folder of links
# to its other entries, re-read when an entry comes or goes.

# tarvek_layer_root(VAR NAME FOLDER...): writes the root NAME for the FOLDERs
# (paths below app/) and sets VAR to its path.
function(tarvek_layer_root var name)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/layers/${name})
  # Links only: the removal leaves the linked folders alone.
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  # A folder below another listed one comes with it.
  set(folders ${ARGN})
  foreach(folder ${ARGN})
    list(FILTER folders EXCLUDE REGEX "^${folder}/")
  endforeach()
  foreach(folder ${folders})
    _tarvek_layer_link(${root} ${folder})
  endforeach()
  set(${var} ${root} PARENT_SCOPE)
endfunction()

function(_tarvek_layer_link root folder)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  set(nested ${TARVEK_WINDOW_FOLDERS})
  list(FILTER nested INCLUDE REGEX "^${folder}/")
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT nested)
    file(CREATE_LINK ${source} ${root}/${folder} SYMBOLIC)
    return()
  endif()
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${source} ${source}/*)
  foreach(entry ${entries})
    if("${folder}/${entry}" IN_LIST TARVEK_WINDOW_FOLDERS)
      continue()
    endif()
    if(IS_DIRECTORY ${source}/${entry})
      _tarvek_layer_link(${root} ${folder}/${entry})
    else()
      file(CREATE_LINK ${source}/${entry} ${root}/${folder}/${entry} SYMBOLIC)
    endif()
  endforeach()
endfunction()
