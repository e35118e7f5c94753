# The Debian package, made from the install rules by `cpack` in the build tree.
# Its run-time dependencies are read from the installed binaries (dpkg-shlibdeps);
# the Qt platform plugins are loaded at run time, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quovex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quovex developers")
set(CPACK_PACKAGE_CONTACT "Quovex developers <quovex@quovex.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration program for the 0C45:5004 RGB gaming keyboard")
# The long description (the summary above is the synopsis); lines stay under
# 80 columns once indented.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quovex remaps the keys of the keyboard's three on-board profiles,
records and edits the macros stored in the keyboard, sets the backlight
and per-key colours, switches profiles and imports and exports profile
files. It lives in the system tray; quovexctl does the same from a shell.
.
The package installs a udev rule that gives the user at the seat access
to this keyboard's hidraw nodes only.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/dist/linux/postinst)

include(CPack)
