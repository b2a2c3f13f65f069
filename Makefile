# Front doors: `make run` starts the window, `make test` runs every test (in a
# normal build, in one with AddressSanitizer and UBSan, and in the Windows
# cross build under Wine, with the window once Qt for MinGW-w64 is built; the
# servers suite, over the server roots of
# VT_SERVER_ROOTS, printing its parts' times). `make test-server ROOT=DIR`
# runs the servers suite over one server's root folder. `make test-windows` runs the Windows cross build's
# tests alone, the last comparing its batch front end's output with the normal
# build's. The builds are the presets of CMakePresets.json; CMAKE_ARGS adds
# cache settings to all of them (CI passes -DCMAKE_COMPILE_WARNING_AS_ERROR=ON).
CMAKE_ARGS ?=

.PHONY: run test test-server test-windows test-windows-window build build-sanitize build-windows build-windows-window deps deps-windows bench fuzz package package-windows clean

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset default $(CMAKE_ARGS) > /dev/null
	@cmake --build --preset default

build-sanitize: deps
	@cmake --preset sanitize $(CMAKE_ARGS) > /dev/null
	@cmake --build --preset sanitize

# The core, the batch front end and their tests for Windows (MinGW-w64).
build-windows: deps
	@cmake --preset windows $(CMAKE_ARGS) > /dev/null
	@cmake --build --preset windows

# The window for Windows too: it needs Qt built for MinGW-w64, once per
# machine outside the clone (scripts/build-qt-mingw.sh, 30 to 60 minutes the
# first time).
MINGW_PREFIXES = $(shell scripts/build-qt-mingw.sh --prefix);$(shell scripts/build-jpeg-mingw.sh --prefix)

build-windows-window: deps-windows
	@cmake --preset windows-window $(CMAKE_ARGS) "-DVT_MINGW_PREFIXES=$(MINGW_PREFIXES)" > /dev/null
	@cmake --build --preset windows-window

test-windows-window: build build-windows-window
	ctest --preset windows-window

deps-windows: deps
	@scripts/install-deps.sh --windows

run: build
	build/bin/vardanetool

# The Windows cross build is tested with its window once Qt for MinGW-w64 is
# built on this machine. Until then it is tested without, and Qt is built in
# the background for the next run: a first build (about 50 CPU-minutes) beside
# this run's own would not fit in a CI run.
test: build build-sanitize
	ctest --preset default -LE servers
	ctest --preset default -L servers --verbose
	ctest --preset sanitize
	@if scripts/build-qt-mingw.sh --ready; then \
	  $(MAKE) --no-print-directory test-windows-window; \
	else \
	  scripts/build-qt-mingw.sh --background; \
	  $(MAKE) --no-print-directory test-windows; \
	fi

# The servers suite over a server's root folder of your own (see README.md).
test-server: build
	@test -n "$(ROOT)" || { echo "usage: make test-server ROOT=DIR"; exit 2; }
	VT_SERVER_ROOTS="$(abspath $(ROOT))" ctest --preset default -L servers --verbose

test-windows: build build-windows
	ctest --preset windows

# A Debian package of the normal build (build/vardanetool_*.deb).
package: build
	cd build && cpack -G DEB

# A zip for Windows that runs with nothing else installed
# (build-windows-window/vardanetool-*-windows-x64.zip).
package-windows: build-windows-window
	scripts/package-windows.sh build-windows-window

bench: build
	bench/run.sh build

fuzz: deps
	@cmake --preset fuzz $(CMAKE_ARGS) > /dev/null
	@cmake --build --preset fuzz
	fuzz/run.sh build-fuzz

clean:
	rm -rf build build-sanitize build-fuzz build-windows build-windows-window
