# Front doors: `make run` starts the window, `make test` runs every test
# (in a normal build and in one with AddressSanitizer and UBSan).
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
CMAKE = cmake -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
CTEST = QT_QPA_PLATFORM=offscreen ctest --output-on-failure

.PHONY: run test build build-sanitize deps bench fuzz package clean

deps:
	@scripts/install-deps.sh

build: deps
	@$(CMAKE) -S . -B $(BUILD) > /dev/null
	@cmake --build $(BUILD)

build-sanitize: deps
	@$(CMAKE) -S . -B $(SANITIZE_BUILD) -DVT_SANITIZE=ON > /dev/null
	@cmake --build $(SANITIZE_BUILD)

run: build
	$(BUILD)/bin/vardanetool

test: build build-sanitize
	cd $(BUILD) && $(CTEST)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1 $(CTEST)

# A Debian package of the normal build (build/vardanetool_*.deb).
package: build
	cd $(BUILD) && cpack -G DEB

bench: build
	bench/run.sh $(BUILD)

# libFuzzer targets, built with clang in a build of their own.
fuzz: deps
	@CXX=clang++ $(CMAKE) -S . -B build-fuzz -DVT_FUZZ=ON > /dev/null
	@cmake --build build-fuzz
	fuzz/run.sh build-fuzz

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-fuzz
