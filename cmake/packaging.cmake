# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack` (or scripts/package.sh) makes a Debian package of the installed
# files; its dependencies come from the libraries the programs link to.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trqedit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "TRQEdit")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "settings editor for TRQ4200 and TRB2100 satellite receivers")
# Lines of the extended description stay under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "TRQEdit opens the 32 KB EEPROM settings image of the TRQ4200 and TRB2100
DVB-S receivers and edits its channel list, transponder list and system
settings, saves valid images with every checksum and moves them to and from
the receiver over a serial cable. The trq command-line tool checks, converts
and scripts images and reads or writes a receiver.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TRQ_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "TRQEdit developers <trqedit@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The SVG icon plugins are loaded at run time, so no library the programs
# link to names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "desktop-file-utils, hicolor-icon-theme, qt6-translations-l10n")
include(CPack)
