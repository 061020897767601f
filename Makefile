# The two commands of the README: `make play` and `make test`. Both install what they need.
JOBS ?= $(shell nproc)

.PHONY: deps test test-debug test-asan bench play format clean fuzz soak

deps:
	@scripts/setup-deps

test: deps test-debug test-asan

test-debug:
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

test-asan:
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b || exit 1; done
	@echo "== clearway --bench-frames 2400 (under Xvfb)"
	SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
		build/release/src/frontends/sdl/clearway --bench-frames 2400

# From the repository root, so the level files' relative paths hold. ARGS go to the game,
# e.g. make play ARGS="--window 720x1280 --data-dir /tmp/clearway".
ARGS ?=
play: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target clearway
	build/release/src/frontends/sdl/clearway $(ARGS)

# libFuzzer, one target per reader, FUZZ_SECONDS each (FUZZ_WORKERS processes per target).
FUZZ_SECONDS ?= 60
FUZZ_WORKERS ?= 1
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_all
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_WORKERS=$(FUZZ_WORKERS) scripts/run-fuzz build/fuzz

# Long runs: the kill test, 1000 SIGKILLs of the game while it writes its progress.
KILL_RUNS ?= 1000
KILL_LANES ?= 4
soak: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS) --target soak_tests
	CLEARWAY_KILL_RUNS=$(KILL_RUNS) CLEARWAY_KILL_LANES=$(KILL_LANES) build/debug/tests/soak_tests

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
