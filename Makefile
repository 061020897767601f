# The two commands of the README: `make play` and `make test`. Both install what they need.
JOBS ?= $(shell nproc)

.PHONY: deps test test-debug test-asan bench play format clean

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
	@echo "== startup_report: desktop start-up, median of 5 runs (under Xvfb)"
	SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/startup_report

# From the repository root, so the level files' relative paths hold. ARGS go to the game,
# e.g. make play ARGS="--window 720x1280 --data-dir /tmp/clearway".
ARGS ?=
play: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target clearway
	build/release/src/frontends/sdl/clearway $(ARGS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
