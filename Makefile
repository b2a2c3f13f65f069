# Front doors: `make run` starts the window, `make test` runs every test.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: run test build deps configure bench clean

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

clean:
	rm -rf $(BUILD)
