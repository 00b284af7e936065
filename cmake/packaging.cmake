# Installing and packaging. On Linux `cmake --install` puts the program in
# bin/, its manual page (compressed) in share/man/man1/ and the copyright
# file and changelog in share/doc/sokotwin/ under the prefix, and `cpack`
# (run in the build folder) makes a Debian package of the same files, its
# dependencies read off the program's shared libraries, the program
# stripped as Debian wants it (tests/debian_package_test.sh runs lintian on
# it). The Windows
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
  # The manual page and the changelog compressed as Debian wants them:
  # gzip -9n, without the file's name and time, so that the bytes do not
  # depend on when they were built.
  find_program(SOKOTWIN_GZIP gzip REQUIRED)
  set(sokotwin_compressed)
  foreach(source doc/sokotwin.1 doc/debian/changelog)
    get_filename_component(name ${source} NAME)
    set(output ${CMAKE_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${output}
      COMMAND sh -c "\"$1\" -9n -c \"$2\" >\"$3\"" sh ${SOKOTWIN_GZIP}
              ${CMAKE_SOURCE_DIR}/${source} ${output}
      DEPENDS ${CMAKE_SOURCE_DIR}/${source} VERBATIM)
    list(APPEND sokotwin_compressed ${output})
  endforeach()
  add_custom_target(sokotwin_compressed_docs ALL DEPENDS ${sokotwin_compressed})
  install(FILES ${CMAKE_BINARY_DIR}/sokotwin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_SOURCE_DIR}/doc/debian/copyright ${CMAKE_BINARY_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_DESCRIPTION "sokotwin reads Sokoban level collections, reduces every level to a\n\
canonical form that does not depend on rotation, mirroring, position or\n\
decoration, and reports which levels duplicate which.")
  set(CPACK_PACKAGE_CONTACT "sokotwin developers <sokotwin@example.org>")
  set(CPACK_STRIP_FILES ON)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
