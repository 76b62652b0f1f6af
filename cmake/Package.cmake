# The Debian package: `cpack -G DEB` in a configured build (scripts/package uses the release one).
# dpkg-shlibdeps derives the runtime libraries from the executable, so Depends names only the
# shared libraries the game loads, never the -dev packages it was built with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME citybus)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "City Bus developers")
set(CPACK_PACKAGE_CONTACT "City Bus developers <citybus@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D city-bus driving game")
set(CPACK_PACKAGE_DESCRIPTION
    "Drive a city bus through a 3D city: pick up passengers at the stops and drop
them off on time, earn cash for better buses and play through the 20 career
levels, or drive freely. Plays with the keyboard, a game controller or touch.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The GL and EGL libraries only dispatch: drawing needs a driver, which desktops already have.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
