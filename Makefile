# The two everyday commands: `make run` and `make test`; `make check` runs
# every build and suite, for contributors and CI.
# Build output goes to stderr so that `make run < file > out` captures only
# what the program writes.

JOBS := $(shell nproc 2>/dev/null || echo 2)
PACKAGES := $(CURDIR)/build/package
WINDOWS_CONFIGURE = cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DCRAMER_TESTS=ON -DCRAMER_PACKAGE_DIR=$(PACKAGES) -DCRAMER_PACKAGE_TESTS=ON
ARM64_CONFIGURE = cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=Release -S .
# The Windows and ARM cross builds are made and tested from x86-64 machines;
# on any other (an ARM one) the native build is the whole test.
CROSS := $(filter x86_64 amd64,$(shell uname -m))

# The browser build, with Emscripten's compiler, whose tools need Debian's
# node modules. Its toolchain would run node with flags for old versions.
export NODE_PATH := /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))
WEB_CONFIGURE = emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH -DCMAKE_CROSSCOMPILING_EMULATOR=node

.PHONY: run test check web windows arm64 package bench bench-sito fuzz deps deps-check deps-web clean

deps:
	@sh scripts/deps.sh
deps-check:
	@sh scripts/deps.sh check
deps-web:
	@sh scripts/deps.sh web

RELEASE_CONFIGURE = cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
TEST_CONFIGURE = cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCRAMER_TESTS=ON -DCRAMER_RELEASE=$(CURDIR)/build/release/cramer \
  -DCRAMER_PACKAGE_DIR=$(PACKAGES)

run: deps
	@$(RELEASE_CONFIGURE) >&2
	@cmake --build build/release -j $(JOBS) --target cramer >&2
	@./build/release/cramer

# The quick suite: the native build with sanitizers and -Werror, its unit
# tests, every transcript, the terminal, I/O-failure and memory tests (these
# last on the release build, which they need without sanitizers).
test: deps
	@$(RELEASE_CONFIGURE) >&2
	@cmake --build build/release -j $(JOBS) --target cramer >&2
	@$(TEST_CONFIGURE) -DCRAMER_CHECK=OFF -DCRAMER_PACKAGE_TESTS=OFF >&2
	@cmake --build build/test -j $(JOBS) >&2
	@cd build/test && ctest --output-on-failure -j $(JOBS)

# Every suite: what `make test` runs, then valgrind, the fuzz corpora, the
# manual page and the packages, the browser build under node and in Chromium,
# then the Windows build under Wine and the ARM
# build under qemu (each built once, by `make package`, and tested as packed).
check: deps-check package
	@$(TEST_CONFIGURE) -DCRAMER_CHECK=ON -DCRAMER_PACKAGE_TESTS=ON >&2
	@cmake --build build/test -j $(JOBS) >&2
	@cd build/test && ctest --output-on-failure -j $(JOBS)
	@$(WEB_CONFIGURE) -DCRAMER_TESTS=ON >&2
	@cmake --build build/web -j $(JOBS) >&2
	@cd build/web && ctest --output-on-failure -j $(JOBS)
ifeq ($(CROSS),)
	@echo "Windows and ARM cross suites skipped: they are built and run from x86-64 machines only (MinGW-w64, Wine and qemu-user are x86-64 tools here)."
else
	@cmake --build build/windows -j $(JOBS) >&2
	@cd build/windows && ctest --output-on-failure -j $(JOBS)
	@cmake --build build/arm64 -j $(JOBS) >&2
	@cd build/arm64 && ctest --output-on-failure -j $(JOBS)
endif

# build/web/cramer.html, the page that runs the program offline; build/web/sito/,
# the same page as a web site that installs and works offline; and
# build/web/cramer.js with its cramer.wasm, the same program for node.
web: deps-web
	@$(WEB_CONFIGURE) >&2
	@cmake --build build/web -j $(JOBS) --target cramer pagina >&2
	@echo build/web/cramer.html build/web/sito/ build/web/cramer.js

# build/windows/cramer.exe, cross-compiled and statically linked.
windows: deps
	@$(WINDOWS_CONFIGURE) >&2
	@cmake --build build/windows -j $(JOBS) --target cramer >&2
	@echo build/windows/cramer.exe

# build/arm64/cramer, cross-compiled for 64-bit ARM Linux.
arm64: deps
	@$(ARM64_CONFIGURE) -B build/arm64 >&2
	@cmake --build build/arm64 -j $(JOBS) --target cramer >&2
	@echo build/arm64/cramer

# What a user installs, in build/package: the Debian package of this machine
# (from the release build), the page cramer-VERSION.html (from the browser
# build, configured as `make check` tests it) and, from x86-64 machines, the Windows zip and the
# arm64 Debian package (from the ARM build).
package: deps-check
	@rm -rf $(PACKAGES)
	@$(RELEASE_CONFIGURE) -DCRAMER_PACKAGE_DIR=$(PACKAGES) >&2
	@cmake --build build/release -j $(JOBS) --target deb >&2
	@$(WEB_CONFIGURE) -DCRAMER_TESTS=ON -DCRAMER_PACKAGE_DIR=$(PACKAGES) >&2
	@cmake --build build/web -j $(JOBS) --target pagina_pacchetto >&2
ifeq ($(CROSS),)
	@echo "The Windows zip and the cross-built packages are made from x86-64 machines only." >&2
else
	@$(WINDOWS_CONFIGURE) >&2
	@cmake --build build/windows -j $(JOBS) --target zip >&2
	@$(ARM64_CONFIGURE) -B build/arm64 -DCRAMER_PACKAGE_DIR=$(PACKAGES) -DCRAMER_TESTS=ON >&2
	@cmake --build build/arm64 -j $(JOBS) --target deb >&2
endif
	@ls -1 $(PACKAGES)/*

bench: deps-check
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DCRAMER_BENCH=ON >&2
	@cmake --build build/bench -j $(JOBS) >&2
	@sh bench/run.sh build/bench $(OLD)
	@$(WEB_CONFIGURE) >&2
	@cmake --build build/web -j $(JOBS) --target cramer >&2
	@sh bench/web.sh build/bench/cramer build/web/cramer.js
	@$(MAKE) --no-print-directory bench-sito

# The site on an emulated mid-range phone: served with gzip on 127.0.0.1 to
# headless Chromium, best of three (bench/sito.js).
bench-sito: deps-check
	@$(WEB_CONFIGURE) >&2
	@cmake --build build/web -j $(JOBS) --target pagina >&2
	@node bench/sito.js build/web/sito $$(command -v chromium || command -v chromium-browser) web/node_modules

fuzz: deps
	@cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DCRAMER_FUZZ=ON >&2
	@cmake --build build/fuzz -j $(JOBS) >&2
	@sh fuzz/run.sh build/fuzz $(or $(FUZZ_SECONDS),60)

clean:
	rm -rf build
