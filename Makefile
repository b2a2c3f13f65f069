# Front doors: `make run` starts the window, `make test` runs every test.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: run test build deps configure bench fuzz clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD)

run: build
	$(BUILD)/bin/vardanetool

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

bench: build
	bench/run.sh $(BUILD)

# libFuzzer targets, built with clang in a build of their own.
fuzz: deps
	@CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVT_FUZZ=ON > /dev/null
	@cmake --build build-fuzz
	fuzz/run.sh build-fuzz

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
