# The game's commands. Every target first makes sure the Debian packages it needs are installed.
MAKEFLAGS += --no-print-directory
.PHONY: play test bench fuzz build clean deps

JOBS ?= $(shell nproc)
DEPS := scripts/install-deps

deps:
	@$(DEPS)

# Builds the release configuration, lays out build/game/ and starts the game. Without a display it
# starts a virtual X server and runs the scripted demo, which saves screenshots.
play: build
	@scripts/play

# The sanitizer build runs every unit and headless test; the release build then runs the tests that
# need the real program on a real X server.
test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) --timeout 600
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	scripts/with-xvfb ctest --preset release -L xvfb --timeout 600

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

bench: build
	@scripts/bench

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	@scripts/fuzz

clean:
	rm -rf build
