# The browser build's tests: every transcript and the I/O failures under node
# (the emulator Emscripten's toolchain sets), the text of reals against the
# native build's, the page's formulas and pictures, and the page in headless
# Chromium.
set(RUN ${CMAKE_CROSSCOMPILING_EMULATOR})

# Each transcript twice: with node's blocking reads, and with every read
# waited for as in a page, through Asyncify, which breaks a read whose path
# holds a function that Asyncify was not told of (cmake/attese_web.txt).
foreach(entry ${TRANSCRIPT_NAMES})
  transcript_entry(${entry})
  add_test(NAME transcript.${name}
           COMMAND sh ${TRANSCRIPTS}/run.sh ${TRANSCRIPTS}/${name} ${status}
                   ${RUN} $<TARGET_FILE:cramer> ${arguments})
  add_test(NAME transcript_asincrono.${name}
           COMMAND ${CMAKE_COMMAND} -E env CRAMER_LETTURE_ASINCRONE=1
                   sh ${TRANSCRIPTS}/run.sh ${TRANSCRIPTS}/${name} ${status}
                   ${RUN} $<TARGET_FILE:cramer> ${arguments})
endforeach()
add_test(NAME io_failures COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/io_failures.sh --no-closed-output
                                  ${TRANSCRIPTS} ${RUN} $<TARGET_FILE:cramer>)

# The stand-in for std::to_chars of a real against std::to_chars itself: the
# same source compiled here and by the host's compiler.
add_executable(testo_reali testo_reali.cpp)
target_include_directories(testo_reali PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(testo_reali PRIVATE cramer_warnings)
target_link_options(testo_reali PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node
                    -sWASM_ASYNC_COMPILATION=0)
find_program(CRAMER_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/testo_reali_nativo
  COMMAND ${CRAMER_HOST_CXX} -std=c++20 -O1 -ffp-contract=off -I${PROJECT_SOURCE_DIR}/src
          ${CMAKE_CURRENT_SOURCE_DIR}/testo_reali.cpp -o ${CMAKE_CURRENT_BINARY_DIR}/testo_reali_nativo
  DEPENDS testo_reali.cpp reali_campione.hpp ${PROJECT_SOURCE_DIR}/src/libreria.hpp VERBATIM)
add_custom_target(testo_reali_nativo ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/testo_reali_nativo)
add_test(NAME testo_reali
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/testo_reali.sh 1000000
                 ${CMAKE_CURRENT_BINARY_DIR}/testo_reali_nativo ${RUN} $<TARGET_FILE:testo_reali>)

# The page's worked solution and picture, from the program's --json objects:
# every formula typeset by KaTeX, every picture's geometry.
add_test(NAME formule COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/formule_test.js $<TARGET_FILE:cramer>
                              ${CRAMER_NODE_MODULES})
add_test(NAME figura COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/figura_test.js $<TARGET_FILE:cramer>)

# The page in headless Chromium, opened from disk, against the program for
# node on the same lines; its screenshots go beside the page.
find_program(CRAMER_CHROMIUM NAMES chromium chromium-browser REQUIRED)
# poppler's pdftotext reads back the pages of the printed solution.
find_program(CRAMER_PDFTOTEXT NAMES pdftotext REQUIRED)
add_test(NAME pagina
         COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/pagina_test.js ${CMAKE_BINARY_DIR}/cramer.html
                 $<TARGET_FILE:cramer> ${CRAMER_CHROMIUM} ${CRAMER_NODE_MODULES}
                 ${PROJECT_SOURCE_DIR}/README.md)
set_tests_properties(pagina PROPERTIES TIMEOUT 900)

# Every equality the page typesets, read back from KaTeX and evaluated by
# the test's own reader, over random systems typed into the grid: two seeds.
foreach(seed 1 2)
  add_test(NAME uguaglianze_pagina.${seed}
           COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/uguaglianze_pagina.js ${CMAKE_BINARY_DIR}/cramer.html
                   ${CRAMER_CHROMIUM} ${CRAMER_NODE_MODULES} ${seed})
  set_tests_properties(uguaglianze_pagina.${seed} PROPERTIES TIMEOUT 900)
endforeach()

# The page as a web site, served on 127.0.0.1 as a static host serves it: the
# grid before the libraries, each file sent once, its service worker and
# installability, and a reload that solves with the server gone.
add_test(NAME sito
         COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/sito_test.js ${CMAKE_BINARY_DIR}/sito
                 ${CRAMER_CHROMIUM} ${CRAMER_NODE_MODULES})
set_tests_properties(sito PROPERTIES TIMEOUT 600)
