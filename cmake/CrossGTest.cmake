# GoogleTest for a cross build (the Windows build, run under Wine): Debian's libgtest-dev holds Linux libraries
# only, so the sources of Debian's googletest package (/usr/src/googletest)
# are built here with the cross compiler. Gives the targets GTest::gtest and
# GTest::gtest_main that the test suites link, and sets GTest_FOUND.
set(SOKOTWIN_GTEST_SOURCE /usr/src/googletest CACHE PATH "Sources of GoogleTest for cross builds")
if(EXISTS ${SOKOTWIN_GTEST_SOURCE}/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${SOKOTWIN_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Its own warnings are not ours to fix.
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
  set(GTest_FOUND TRUE)
  # The tests run under Wine, which shows this machine's root as drive Z:.
  # Paths of the build handed to them (source folder, program) get it.
  set(SOKOTWIN_TEST_ROOT "Z:")
else()
  message(STATUS "GoogleTest sources not found in ${SOKOTWIN_GTEST_SOURCE}: no tests")
  set(GTest_FOUND FALSE)
endif()
