# What a user installs, each carrying PROJECT_VERSION: the manual page, a
# Debian package from a Linux build (target `deb`) and a zip from the Windows
# build (target `zip`), both written into CRAMER_PACKAGE_DIR.
set(CRAMER_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package CACHE PATH "Where the packages are written")
option(CRAMER_PACKAGE_TESTS "Test the packages in CRAMER_PACKAGE_DIR (with CRAMER_TESTS)" OFF)
configure_file(${PROJECT_SOURCE_DIR}/doc/cramer.1 ${CMAKE_BINARY_DIR}/cramer.1 @ONLY)
set(CRAMER_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)

if(WIN32)
  # The version resource of cramer.exe, compiled by windres.
  enable_language(RC)
  configure_file(${PROJECT_SOURCE_DIR}/src/cramer.rc.in ${CMAKE_BINARY_DIR}/cramer.rc @ONLY)
  target_sources(cramer PRIVATE ${CMAKE_BINARY_DIR}/cramer.rc)
  add_custom_target(zip
    COMMAND sh ${CRAMER_PACKAGING}/zip.sh ${CRAMER_PACKAGE_DIR} $<TARGET_FILE:cramer>
            ${PROJECT_VERSION} ${CMAKE_CXX_COMPILER} ${CMAKE_STRIP}
    DEPENDS cramer VERBATIM)
else()
  install(FILES ${CMAKE_BINARY_DIR}/cramer.1 DESTINATION share/man/man1)
  # A sanitized build is no release.
  if(NOT CRAMER_SANITIZED)
    add_custom_target(deb
      COMMAND sh ${CRAMER_PACKAGING}/deb.sh ${CRAMER_PACKAGE_DIR} $<TARGET_FILE:cramer>
              ${CMAKE_BINARY_DIR}/cramer.1 ${PROJECT_VERSION} ${CMAKE_CXX_COMPILER} ${CMAKE_STRIP}
      DEPENDS cramer VERBATIM)
  endif()
endif()
