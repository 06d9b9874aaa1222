# The game's commands. Every target first makes sure the Debian packages it needs are installed: building
# and playing need the build packages only, testing, benchmarks and fuzzing add the test tools.
MAKEFLAGS += --no-print-directory
.PHONY: play test bench fuzz build package clean deps test-deps

JOBS ?= $(shell nproc)
DEPS := scripts/install-deps

deps:
	@$(DEPS)

test-deps:
	@$(DEPS) --test

# Builds the release configuration, lays out build/game/ and starts the game. Without a display it
# starts a virtual X server and runs the scripted demo, which saves screenshots.
play: build
	@scripts/play

# The sanitizer build runs every unit and headless test; the release build then runs the tests that
# need the real program on a real X server.
test: test-deps
	scripts/check-format
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) --timeout 600
	cmake --preset release -DBUILD_TESTING=ON
	cmake --build --preset release -j $(JOBS)
	scripts/with-xvfb ctest --preset release -L xvfb --timeout 600

# The game and kytool without the tests, so GoogleTest and Google Benchmark are not needed.
build: deps
	cmake --preset release -DBUILD_TESTING=OFF
	cmake --build --preset release -j $(JOBS)

# The Debian package build/release/kelyorvin_<version>_<architecture>.deb.
package: build
	cmake --build --preset release --target package

bench: test-deps
	cmake --preset release -DBUILD_TESTING=ON
	cmake --build --preset release -j $(JOBS)
	@scripts/bench

fuzz: test-deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	@scripts/fuzz

clean:
	rm -rf build
