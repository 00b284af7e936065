# Installing and packaging. On Linux `cmake --install` puts the program in
# bin/ and its manual page in share/man/man1/ under the prefix, and `cpack`
# (run in the build folder) makes a Debian package of the same two files,
# its dependencies read off the program's shared libraries. The Windows
# build installs sokotwin.exe and the README side by side, and `cpack` packs
# them into sokotwin-VERSION-win64.zip, which a Windows user unpacks and
# runs.
set(CPACK_PACKAGE_NAME sokotwin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find duplicate Sokoban levels in collections of level files")

if(WIN32)
  install(TARGETS sokotwin RUNTIME DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
  set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  include(GNUInstallDirs)
  install(TARGETS sokotwin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/doc/sokotwin.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_DESCRIPTION "sokotwin reads Sokoban level collections, reduces every level to a\n\
canonical form that does not depend on rotation, mirroring, position or\n\
decoration, and reports which levels duplicate which.")
  set(CPACK_PACKAGE_CONTACT "sokotwin developers")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
