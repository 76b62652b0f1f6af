# Where an installed game keeps its parts: the executable in bin/, its assets in share/citybus/.
# The game looks for its assets relative to its own binary (engine/core/AssetPath), so a package
# unpacked under any root finds them; CITYBUS_INSTALLED_ASSETS is that relative path.
include(GNUInstallDirs)
set(CITYBUS_DATADIR "${CMAKE_INSTALL_DATADIR}/citybus")
set(CITYBUS_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/citybus")
file(RELATIVE_PATH CITYBUS_INSTALLED_ASSETS "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_PREFIX}/${CITYBUS_DATADIR}")
