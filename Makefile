# The two set-up commands are `make run` and `make test`; both install what is
# missing (tools/setup-deps.sh; `make test` also what only the tests use),
# configure and build into build/.

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 25
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Every C and C++ source the formatter keeps to .clang-format.
FORMAT_SOURCES = $(shell git ls-files '*.cpp' '*.h' '*.c')

.PHONY: all deps test-deps build run install package lint lint-layers lint-format format test test-unit test-gui test-e2e test-bench fuzz fuzz-build bench screenshots asan clean

all: build

deps:
	@./tools/setup-deps.sh

test-deps:
	@./tools/setup-deps.sh --tests

build: deps
	@[ -f build/CMakeCache.txt ] || cmake -S . -B build $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)

run: build
	./tools/run-dock.sh

# `make install` puts the dock under /usr/local (PREFIX=... for elsewhere,
# DESTDIR=... to stage); `make package` builds the Debian package into build/.
PREFIX ?= /usr/local

install: build
	cmake --install build --prefix $(PREFIX)

package: build
	cmake --build build --target package

# The checks that need no build: the layering of the includes, then the
# layout. `make format` lays the sources out in place.
lint: lint-layers lint-format

lint-layers: deps
	tools/check-layers.py

lint-format: deps
	clang-format --dry-run --Werror $(FORMAT_SOURCES)

format: deps
	clang-format -i $(FORMAT_SOURCES)

test: test-deps lint build
	$(MAKE) --no-print-directory test-unit test-gui test-e2e test-bench fuzz asan

test-unit:
	ctest --test-dir build -L unit --output-on-failure -j $(JOBS)

test-gui:
	ctest --test-dir build -L gui --output-on-failure -j $(JOBS)

# End-to-end tests start their own X servers; they run one at a time.
test-e2e: test-deps
	ctest --test-dir build -L e2e --output-on-failure -j 1

# Each benchmark once in its short smoke mode, only to keep it working.
test-bench:
	ctest --test-dir build -L bench --output-on-failure -j 1

fuzz-build: deps
	@[ -f build-fuzz/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B build-fuzz \
		-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUAYLET_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS)

fuzz: fuzz-build
	tests/fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

bench: build
	tests/bench/run-all.sh build

# Retakes the help book's pictures from the real program under Xvfb, into
# res/help/images/ (the only target that writes into the source tree).
screenshots: build
	tools/screenshots.sh build

asan: deps
	@[ -f build-asan/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B build-asan \
		-G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUAYLET_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	ctest --test-dir build-asan -L 'unit|gui' --output-on-failure -j $(JOBS)

clean:
	rm -rf build build-fuzz build-asan
