# Installed layout, under the GNU folders of the prefix:
#   bin/tarvek3d                          the program
#   bin/tarvek3d-mesher                   its meshing helper (found beside it)
#   <libdir>/tarvek3d/libZyn*.so          its three shared libraries (private:
#                                         no headers, found through the
#                                         program's run-time path)
#   share/tarvek3d/Help                   the local help pages
#   share/applications/tarvek3d.desktop   desktop entry
#   share/icons/hicolor/.../tarvek3d.*    its icon
# Everything else the program reads (images, style sheet, the style's colour
# file, the Q-Noise signal, filter data, built-in meshes) is compiled into
# the program and the libraries as resources. The run-time paths are relative
# to the installed files, so the tree can be installed into any prefix
# (cmake --install build --prefix DIR) and moved afterwards.
include(GNUInstallDirs)

set(TARVEK_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/tarvek3d)
set(TARVEK_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/tarvek3d)

# The program looks for its data at "../share/tarvek3d" beside its folder.
file(RELATIVE_PATH data_from_bin /${CMAKE_INSTALL_BINDIR} /${TARVEK_INSTALL_DATADIR})
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}"
   OR NOT data_from_bin STREQUAL "../share/tarvek3d")
  message(FATAL_ERROR "Tarvek 3D finds its data in ../share/tarvek3d beside its program folder: "
    "CMAKE_INSTALL_BINDIR (${CMAKE_INSTALL_BINDIR}) and CMAKE_INSTALL_DATADIR (${CMAKE_INSTALL_DATADIR}) "
    "must be relative folders of the prefix with that relation (the defaults bin and share are)")
endif()

if(IS_ABSOLUTE "${TARVEK_INSTALL_LIBDIR}")
  set(libs_from_bin ${TARVEK_INSTALL_LIBDIR})
else()
  file(RELATIVE_PATH libs_from_bin /${CMAKE_INSTALL_BINDIR} /${TARVEK_INSTALL_LIBDIR})
  set(libs_from_bin "$ORIGIN/${libs_from_bin}")
endif()
set_target_properties(tarvek3d PROPERTIES INSTALL_RPATH "${libs_from_bin}")
# ZynWidgets finds ZynCommon and ZynStyle beside itself.
set_target_properties(ZynCommon ZynStyle ZynWidgets PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS tarvek3d tarvek3d-mesher RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ZynCommon ZynStyle ZynWidgets LIBRARY DESTINATION ${TARVEK_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/help/Help DESTINATION ${TARVEK_INSTALL_DATADIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/tarvek3d.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/tarvek3d.svg DESTINATION ${icons}/scalable/apps)
foreach(size 48 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/tarvek3d-${size}.png
    DESTINATION ${icons}/${size}x${size}/apps RENAME tarvek3d.png)
endforeach()
