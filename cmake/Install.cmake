# What `cmake --install` puts where (the executable's own rule is in app/CMakeLists.txt): the
# assets under the data prefix, the fonts' licences and the copyright note in the doc folder, and
# the launcher entry with its icon in the hicolor theme. The player's progress lives in the XDG
# data folder of their home and is nothing an install or an uninstall touches.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/audio ${PROJECT_SOURCE_DIR}/assets/data
                  ${PROJECT_SOURCE_DIR}/assets/fonts ${PROJECT_SOURCE_DIR}/assets/content
        DESTINATION ${CITYBUS_DATADIR}
        PATTERN README.md EXCLUDE)
# Debian keeps a package's history gzipped beside its copyright note; an edit re-runs configure.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/cmake/package/changelog)
execute_process(COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/cmake/package/changelog
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/package/copyright ${CMAKE_BINARY_DIR}/changelog.gz
              ${PROJECT_SOURCE_DIR}/assets/fonts/Roboto-LICENSE.txt
              ${PROJECT_SOURCE_DIR}/assets/fonts/MaterialIcons-LICENSE.txt
        DESTINATION ${CITYBUS_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/citybus.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/citybus-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME citybus.png)
endforeach()
