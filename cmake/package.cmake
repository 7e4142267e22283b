# What a user installs, each carrying PROJECT_VERSION: the manual page.
configure_file(${PROJECT_SOURCE_DIR}/doc/cramer.1 ${CMAKE_BINARY_DIR}/cramer.1 @ONLY)

if(NOT WIN32)
  install(FILES ${CMAKE_BINARY_DIR}/cramer.1 DESTINATION share/man/man1)
endif()
