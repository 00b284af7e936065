# Installing and packaging: `cmake --install` puts the program in bin/ and
# its manual page in share/man/man1/ under the prefix; `cpack` (run in the
# build folder) makes a Debian package of the same two files, its
# dependencies read off the program's shared libraries.
include(GNUInstallDirs)

install(TARGETS sokotwin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/doc/sokotwin.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sokotwin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find duplicate Sokoban levels in collections of level files")
set(CPACK_PACKAGE_DESCRIPTION "sokotwin reads Sokoban level collections, reduces every level to a\n\
canonical form that does not depend on rotation, mirroring, position or\n\
decoration, and reports which levels duplicate which.")
set(CPACK_PACKAGE_CONTACT "sokotwin developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
