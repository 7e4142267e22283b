# What a user installs, each carrying PROJECT_VERSION: the manual page and
# cramer.exe's version resource.
configure_file(${PROJECT_SOURCE_DIR}/doc/cramer.1 ${CMAKE_BINARY_DIR}/cramer.1 @ONLY)

if(WIN32)
  # The version resource of cramer.exe, compiled by windres.
  enable_language(RC)
  configure_file(${PROJECT_SOURCE_DIR}/src/cramer.rc.in ${CMAKE_BINARY_DIR}/cramer.rc @ONLY)
  target_sources(cramer PRIVATE ${CMAKE_BINARY_DIR}/cramer.rc)
else()
  install(FILES ${CMAKE_BINARY_DIR}/cramer.1 DESTINATION share/man/man1)
endif()
