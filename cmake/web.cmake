# The browser build (the compiler is Emscripten's): `cramer.js` with its
# `cramer.wasm`, the program for node, and `cramer.html`, one page holding the
# program, the terminal widget and the styles, that opens from disk.
set(CRAMER_WEB ${PROJECT_SOURCE_DIR}/web)
# The npm packages, installed by the deps script with `npm ci`.
set(CRAMER_NODE_MODULES ${CRAMER_WEB}/node_modules)

# The host's reads and key wait are asynchronous in a page; Asyncify lets the
# program wait for them as for a blocking read. Only the functions that can
# be on the stack at a read or at the pause are rewritten for it
# (attese_web.txt): all of them would double the program's size. The
# transcripts run with asynchronous reads too (tests/web.cmake), which fail
# where a function on a read's path is missing from that list. The heap may
# grow to all that 32-bit addresses reach; beyond what the host grants, an
# allocation fails and the program says so.
set(CRAMER_WEB_LINK
  -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=4GB -sEXIT_RUNTIME=1
  -sASYNCIFY=1 "-sASYNCIFY_IMPORTS=[\"cramer_leggi\",\"cramer_tasto\"]"
  -sASYNCIFY_ONLY=@${PROJECT_SOURCE_DIR}/cmake/attese_web.txt
  --js-library ${PROJECT_SOURCE_DIR}/src/platform_web.js
  --post-js ${PROJECT_SOURCE_DIR}/src/platform_web_fine.js)
set(CRAMER_WEB_JS ${PROJECT_SOURCE_DIR}/src/platform_web.js
    ${PROJECT_SOURCE_DIR}/src/platform_web_fine.js ${PROJECT_SOURCE_DIR}/cmake/attese_web.txt)

# For node, which cannot fetch() a file path: the wasm compiled as it loads.
target_link_options(cramer PRIVATE ${CRAMER_WEB_LINK} -sENVIRONMENT=node
                    -sWASM_ASYNC_COMPILATION=0)
set_target_properties(cramer PROPERTIES LINK_DEPENDS "${CRAMER_WEB_JS}")

# For the page's workers: the script and its wasm, which the page compiles
# once and hands to each worker (inside the one-file page, beside the site's).
add_executable(cramer_pagina $<TARGET_OBJECTS:cramer_main>)
target_link_libraries(cramer_pagina PRIVATE cramer_core)
target_link_options(cramer_pagina PRIVATE ${CRAMER_WEB_LINK} -sENVIRONMENT=worker
                    -sINVOKE_RUN=0
                    "-sEXPORTED_FUNCTIONS=[\"_main\",\"_cramer_valore_valido\",\"_cramer_leggi_sistema\",\"_cramer_valore_normale\",\"_cramer_valori_in\",\"_free\"]"
                    "-sEXPORTED_RUNTIME_METHODS=[\"callMain\",\"stringToUTF8\",\"lengthBytesUTF8\",\"UTF8ToString\"]")
set_target_properties(cramer_pagina PROPERTIES LINK_DEPENDS "${CRAMER_WEB_JS}")

set(CRAMER_PAGINA_PARTI
  ${CRAMER_WEB}/pagina.html ${CRAMER_WEB}/pagina.css ${CRAMER_WEB}/pagina.js ${CRAMER_WEB}/pannello.js
  ${CRAMER_WEB}/programma.js ${CRAMER_WEB}/griglia.js ${CRAMER_WEB}/salva.js ${CRAMER_WEB}/risorse.js
  ${CRAMER_WEB}/lavoratore.js ${CRAMER_WEB}/componi.js ${CRAMER_WEB}/valori.js
  ${CRAMER_WEB}/notazione.js ${CRAMER_WEB}/svolgimento.js ${CRAMER_WEB}/figura.js
  ${CRAMER_WEB}/esercizi.js ${CRAMER_WEB}/frasi.js ${PROJECT_SOURCE_DIR}/src/frasi.inc
  ${CRAMER_NODE_MODULES}/@xterm/xterm/lib/xterm.mjs
  ${CRAMER_NODE_MODULES}/@xterm/xterm/css/xterm.css
  ${CRAMER_NODE_MODULES}/katex/dist/katex.min.js
  ${CRAMER_NODE_MODULES}/katex/dist/katex.min.css ${CRAMER_NODE_MODULES}/katex/LICENSE
  ${CRAMER_NODE_MODULES}/@xterm/xterm/LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/cramer.html
  COMMAND node ${CRAMER_WEB}/componi.js ${CMAKE_BINARY_DIR}/cramer.html ${PROJECT_VERSION}
          $<TARGET_FILE:cramer_pagina> ${CRAMER_NODE_MODULES}
  DEPENDS cramer_pagina ${CRAMER_PAGINA_PARTI}
  COMMENT "The page, cramer.html" VERBATIM)
# The same page as a web site (sito/), split so that the grid shows first: a
# small index.html, the program's wasm and worker, KaTeX and the terminal's
# library as files of their own, the manifest, icons and service worker, for
# a static host with HTTPS.
set(CRAMER_SITO ${CMAKE_BINARY_DIR}/sito)
set(CRAMER_SITO_FILE index.html lavoratore.js cramer.wasm katex.js terminale.js
    manifest.webmanifest sw.js icona-192.png icona-512.png)
list(TRANSFORM CRAMER_SITO_FILE PREPEND ${CRAMER_SITO}/)
add_custom_command(
  OUTPUT ${CRAMER_SITO_FILE}
  COMMAND node ${CRAMER_WEB}/sito.js ${CRAMER_SITO} ${PROJECT_VERSION}
          $<TARGET_FILE:cramer_pagina> ${CRAMER_NODE_MODULES}
  DEPENDS cramer_pagina ${CRAMER_PAGINA_PARTI} ${CRAMER_WEB}/sito.js
  COMMENT "The site, sito/" VERBATIM)
add_custom_target(pagina ALL DEPENDS ${CMAKE_BINARY_DIR}/cramer.html ${CRAMER_SITO_FILE})

# For `make package`: the page, named with its version.
add_custom_target(pagina_pacchetto
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CRAMER_PACKAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/cramer.html
          ${CRAMER_PACKAGE_DIR}/cramer-${PROJECT_VERSION}.html
  DEPENDS pagina VERBATIM)
