# The two commands of the README: `make play` and `make test`. Both install what they need.
JOBS ?= $(shell nproc)

.PHONY: deps test test-debug test-asan bench play web web-site format clean fuzz soak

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
	@echo "== the browser build (Chromium: start-up, frames, idle work, Lighthouse)"
	JOBS=$(JOBS) scripts/build-web
	node bench/web_bench.mjs
	@echo "== startup_report: desktop start-up, median of 5 runs (under Xvfb)"
	SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/startup_report

# The long runs, in an optimised build with the tests: a million actions of the whole-game
# monkey test, which prints the actions performed and the violations found; then the kill test,
# 1000 SIGKILLs of the headless game and 1000 of the desktop program (under its own Xvfb) while
# they write their progress, the disk filling at a random moment in about one run of four.
SOAK_ACTIONS ?= 1000000
KILL_RUNS ?= 1000
KILL_LANES ?= 4
soak: deps
	cmake -S . -B build/soak -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLEARWAY_BUILD_TESTS=ON \
		-DCLEARWAY_BUILD_BENCH=OFF
	cmake --build build/soak -j $(JOBS) --target game_tests soak_tests clearway
	cd $(CURDIR) && CLEARWAY_MONKEY_ACTIONS=$(SOAK_ACTIONS) build/soak/tests/game_tests \
		--gtest_filter='Monkey.EveryPathThroughTheWholeGameStaysSound'
	CLEARWAY_KILL_RUNS=$(KILL_RUNS) CLEARWAY_KILL_LANES=$(KILL_LANES) build/soak/tests/soak_tests

# From the repository root, where the game's level re-import key reads. ARGS go to the game,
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

# The browser game: web-site builds the static site into build/web/site/, web also serves it
# (HOST=0.0.0.0 lets a phone on the same network in).
HOST ?= 127.0.0.1
PORT ?= 8080
web-site: deps
	JOBS=$(JOBS) scripts/build-web

web: web-site
	node scripts/serve-web.mjs build/web/site $(HOST) $(PORT)

# The version scripts/check-format checks against.
CLANG_FORMAT ?= clang-format-14
format:
	$(CLANG_FORMAT) -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
