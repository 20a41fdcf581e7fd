# The two set-up commands are `make run` and `make test`; both install what is
# missing (tools/setup-deps.sh; `make test` also what only the tests use),
# configure and build into build/ (`make test` also into build-clang/).

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 25
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The clang tree: AddressSanitizer, UBSan and the fuzz targets, asserts on,
# optimised as a release is, so that the fuzzers run as many inputs a second.
CLANG_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-g -O2" \
	-DCMAKE_CXX_FLAGS_DEBUG="-g -O2" -DQUAYLET_SANITIZE=ON

# Every C and C++ source the formatter keeps to .clang-format.
FORMAT_SOURCES = $(shell git ls-files '*.cpp' '*.h' '*.c')

.PHONY: all deps test-deps build build-tests build-clang run install package lint lint-layers lint-format format test test-unit test-gui test-e2e test-bench fuzz bench screenshots asan clean

all: build

deps:
	@./tools/setup-deps.sh

test-deps:
	@./tools/setup-deps.sh --tests

# The program alone, unless build/ has its tests already.
build: deps
	@[ -f build/CMakeCache.txt ] || cmake -S . -B build $(CMAKE_FLAGS) -DQUAYLET_TESTS=OFF
	cmake --build build -j $(JOBS)

# The program with its tests and benchmarks, in build/ as well.
build-tests: test-deps
	@grep -q '^QUAYLET_TESTS:BOOL=ON' build/CMakeCache.txt 2>/dev/null || \
		cmake -S . -B build $(CMAKE_FLAGS) -DQUAYLET_TESTS=ON
	cmake --build build -j $(JOBS)

build-clang: test-deps
	@[ -f build-clang/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B build-clang $(CLANG_FLAGS)
	cmake --build build-clang -j $(JOBS)

run: build
	./tools/run-dock.sh

# `make install` puts the dock under /usr/local (PREFIX=... for elsewhere,
# DESTDIR=... to stage); `make package` builds the Debian package into build/.
PREFIX ?= /usr/local

install: build
	cmake --install build --prefix $(PREFIX)

package: test-deps build
	cmake --build build --target package

# The checks that need no build: the layering of the includes, then the
# layout. `make format` lays the sources out in place.
lint: lint-layers lint-format

lint-layers: test-deps
	tools/check-layers.py

lint-format: test-deps
	clang-format --dry-run --Werror $(FORMAT_SOURCES)

format: test-deps
	clang-format -i $(FORMAT_SOURCES)

# Everything, in the order tools/run-tests.sh gives, JOBS at a time.
test: test-deps lint
	@MAKE="$(MAKE)" tools/run-tests.sh $(JOBS) $(FUZZ_SECONDS)

# One kind of test alone.
test-unit test-gui test-e2e test-bench: test-%: build-tests
	ctest --test-dir build -L $* --output-on-failure -j $(JOBS)

fuzz: build-clang
	tests/fuzz/run.sh build-clang $(FUZZ_SECONDS) $(JOBS)

bench: build-tests
	tests/bench/run-all.sh build

# Retakes the help book's pictures from the real program under Xvfb, into
# res/help/images/ (the only target that writes into the source tree).
screenshots: build-tests
	tools/screenshots.sh build

asan: build-clang
	ctest --test-dir build-clang -L 'unit|gui' --output-on-failure -j $(JOBS)

clean:
	rm -rf build build-clang
