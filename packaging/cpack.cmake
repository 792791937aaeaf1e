# The Debian package, built by scripts/package as build/orvenka_<version>-<release>_amd64.deb.
# Its version is the project's; the release counts packagings of one version.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvenka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ORVENKA_DEB_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${ORVENKA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORVENKA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/orvenka)

# Libraries come from the binary; the X11 platform plugin that Qt loads at run time is in
# libqt6gui6 and the SVG icon plugins in libqt6svg6, both of which the binary links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialog buttons in Czech, like the rest of the window.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)

# Debian reads the first line as the synopsis and the rest as the long description. The Czech
# description is in the AppStream metadata (software centres show it) and in the Czech manual page.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "character map of the Windows-1250 code page")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Orvenka shows the 224 characters of the Windows-1250 code page as a grid in a
font of your choice. Selecting a character shows it enlarged together with
its decimal, hexadecimal and binary code, the way to type it on a Czech
keyboard and its HTML reference.

Characters and their codes can be collected and copied to the clipboard, and
the whole table can be saved as an HTML page. The program's texts are in
Czech.")

# Debian wants stripped binaries, directories 0755 and control files owned by root with strict modes.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# cpack installs through the "preinstall" target, which by default first builds everything, the
# tests included; scripts/package builds only what the package holds. Set in the top directory,
# whose install rules the generator reads.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON PARENT_SCOPE)

include(CPack)
