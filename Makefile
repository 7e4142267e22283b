# The two everyday commands: `make run` and `make test`.
# Build output goes to stderr so that `make run < file > out` captures only
# what the program writes.

JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test bench fuzz deps clean

deps:
	@sh scripts/deps.sh

run: deps
	@cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >&2
	@cmake --build build/release -j $(JOBS) >&2
	@./build/release/cramer

test: deps
	@cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DCRAMER_TESTS=ON -DCRAMER_FUZZ=ON >&2
	@cmake --build build/test -j $(JOBS) >&2
	@cd build/test && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DCRAMER_BENCH=ON >&2
	@cmake --build build/bench -j $(JOBS) >&2
	@sh bench/run.sh build/bench

fuzz: deps
	@cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DCRAMER_FUZZ=ON >&2
	@cmake --build build/fuzz -j $(JOBS) >&2
	@sh fuzz/run.sh build/fuzz $(or $(FUZZ_SECONDS),60)

clean:
	rm -rf build
