# `make run` and `make test` are the two commands a newcomer needs; both install
# what is missing first. `make test-asan` runs the whole suite again in a build
# with AddressSanitizer and UndefinedBehaviorSanitizer (CI runs both).
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test test-asan bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# A minute of game time (well under a second headless): the launch sequence
# plays the intro on a first launch and ends in the main menu; the log shows
# each menu state reached.
run: build
	$(BUILD_DIR)/app/grimhold --headless --seconds 60 $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --timeout 300

# The same suite under the sanitizers: memory faults and undefined behaviour stop the test that meets them.
test-asan:
	@$(MAKE) --no-print-directory test PRESET=asan

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	rm -rf build
