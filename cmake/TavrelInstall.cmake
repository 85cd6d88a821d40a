# What `cmake --install` puts where, and the packages CPack makes of it (a .deb and a .tar.gz
# on Linux, a .zip elsewhere). The installed program finds share/tavrel from its own bin
# folder, so an installation works under any prefix.
include(GNUInstallDirs)

set(TAVREL_APP_ID org.tavrel.tavrel)
# The day PROJECT_VERSION was released: change both together.
set(TAVREL_RELEASE_DATE 2026-12-13)
set(TAVREL_RELEASE_MONTH "December 2026")

set(_pkg ${CMAKE_SOURCE_DIR}/packaging)
set(_share ${CMAKE_INSTALL_DATADIR}/tavrel)

# The way from the installed bin folder to share/tavrel, for the program's share folder.
file(RELATIVE_PATH TAVREL_SHARE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_FULL_DATADIR}/tavrel)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/core/app/sharefolder.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS "TAVREL_SHARE_FROM_BIN=\"${TAVREL_SHARE_FROM_BIN}\"")

# The help pages: the program shows them when the home has none of its own.
file(GLOB _help ${CMAKE_SOURCE_DIR}/resources/help/*.html)
install(FILES ${_help} DESTINATION ${_share}/help)

if(UNIX AND NOT APPLE)
    install(FILES ${_pkg}/${TAVREL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    configure_file(${_pkg}/${TAVREL_APP_ID}.metainfo.xml.in
        ${CMAKE_BINARY_DIR}/packaging/${TAVREL_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/${TAVREL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    install(FILES ${_pkg}/icons/tavrel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TAVREL_APP_ID}.svg)
    foreach(size 16 24 32 48 64 128 256)
        install(FILES ${_pkg}/icons/tavrel-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TAVREL_APP_ID}.png)
    endforeach()

    foreach(page tavrel tavrelctl)
        configure_file(${_pkg}/man/${page}.1.in ${CMAKE_BINARY_DIR}/packaging/${page}.1 @ONLY)
        install(FILES ${CMAKE_BINARY_DIR}/packaging/${page}.1
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endforeach()
endif()

set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VENDOR "The Tavrel developers")
set(CPACK_PACKAGE_CONTACT "The Tavrel developers <tavrel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Service tool for camcorders")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavrel reads, edits, saves and writes back the adjustment memory of a camcorder through\n\
a small interface unit, runs automatic adjustment sequences and process auto-tests,\n\
checks the camcorder's function switches and reads its self-diagnosis codes. Without a\n\
unit it talks to a simulated camcorder. tavrelctl does the same from the command line.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tavrel)
set(CPACK_STRIP_FILES ON)
if(UNIX AND NOT APPLE)
    set(CPACK_GENERATOR "DEB;TGZ")
else()
    set(CPACK_GENERATOR ZIP)
endif()
set(CPACK_SOURCE_GENERATOR "")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The shared libraries the programs link (Qt 6, OpenSSL's crypto, the C++ runtime) give the
# dependencies; SQLCipher is linked in. Qt finds its window-system plugins in a package of
# their own, and the Japanese screens want Qt's translations and a CJK font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xvfb")

include(CPack)

if(TAVREL_BUILD_TESTS AND TAVREL_BUILD_GUI AND UNIX AND NOT APPLE)
    # Installs into a temporary prefix, runs the installed programs, checks the desktop
    # entry, the metainfo and the manual pages, and builds the .deb and .tar.gz.
    find_program(TAVREL_DESKTOP_FILE_VALIDATE desktop-file-validate)
    find_program(TAVREL_APPSTREAMCLI appstreamcli)
    find_program(TAVREL_MAN man)
    find_program(TAVREL_DPKG_DEB dpkg-deb)
    add_test(NAME package_install
        COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR}
            -DWORK=${CMAKE_BINARY_DIR}/package_test -DAPP_ID=${TAVREL_APP_ID}
            -DVERSION=${PROJECT_VERSION} -DBINDIR=${CMAKE_INSTALL_BINDIR}
            -DSHAREDIR=${_share} -DDATADIR=${CMAKE_INSTALL_DATADIR}
            -DMANDIR=${CMAKE_INSTALL_MANDIR} -DCPACK=${CMAKE_CPACK_COMMAND}
            -DDESKTOP_VALIDATE=${TAVREL_DESKTOP_FILE_VALIDATE}
            -DAPPSTREAMCLI=${TAVREL_APPSTREAMCLI} -DMAN=${TAVREL_MAN}
            -DDPKG_DEB=${TAVREL_DPKG_DEB}
            -P ${CMAKE_SOURCE_DIR}/tests/package/package_test.cmake)
    set_tests_properties(package_install PROPERTIES LABELS package TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
