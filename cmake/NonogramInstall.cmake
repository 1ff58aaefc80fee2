# `cmake --install <build> --prefix <prefix>`: the program in bin/, its data in share/nonogram/
# (the program finds it from its own path, game/shell/install_folder.cpp), and the launcher entry
# with its icon where the desktop looks for them.
install(TARGETS nonogram RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Resources DESTINATION ${NONOGRAM_INSTALL_DATADIR})
install(FILES ${PROJECT_SOURCE_DIR}/desktop/nonogram.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/icons/nonogram_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME nonogram.png)
endforeach()
