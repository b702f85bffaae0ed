# The two commands of the README: `make run` and `make test`. Both install any missing
# Debian package listed in packages.txt, configure and build with every core.
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
SUDO   := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
ARGS   ?=

PREFIX ?= /usr/local

.PHONY: all deps configure build run test bench dev-test install clean
.PHONY: fuzz soak

all: build

deps:
	@missing=$$(grep -v -E '^\s*(#|$$)' packages.txt | while read -r p; do \
	  dpkg-query -W -f='$${Status}\n' "$$p" 2>/dev/null | grep -q 'install ok installed' || echo "$$p"; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=120 $$missing; \
	fi

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found; for a headless ride run: $(BUILD)/empina --headless --scene PistaTeste --seconds 10 --telemetry ride.csv"; \
	else \
	  $(BUILD)/empina $(ARGS); \
	fi

test: build
	@cd $(BUILD) && ctest -j$(JOBS) --output-on-failure --timeout 600

# Every benchmark, then one table of each budget against what was measured (bench/budgets.tsv).
# Every figure is taken on two cores (taskset -c 0,1, or BENCH_CPUS), the weak phone's budget.
RESULTS := $(BUILD)/bench-results
bench: build
	@rm -rf $(RESULTS) && mkdir -p $(RESULTS)
	@for b in $(BUILD)/bench/*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	  n=$$(basename "$$b"); pin="taskset -c $${BENCH_CPUS:-0,1}"; \
	  echo "== $$n"; env -u DISPLAY SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null LP_NUM_THREADS=2 $$pin "$$b" \
	    --benchmark_out=$(RESULTS)/$$n.json --benchmark_out_format=json || echo "$$n failed"; \
	done
	@echo "== game frame times (Xvfb, two cores)"
	@bench/game_frames.sh pista_ride $(BUILD)/empina $(RESULTS) -- --scene PistaTeste --input bench/rides/pista.jsonl --seconds 18 \
	  || echo "pista_ride failed"
	@bench/game_frames.sh patio_walk $(BUILD)/empina $(RESULTS) -- --scene PatioTeste --input bench/rides/patio.jsonl --seconds 17 \
	  || echo "patio_walk failed"
	@bench/game_frames.sh pista_crash $(BUILD)/empina $(RESULTS) -- --scene PistaTeste --input bench/rides/crash.jsonl --seconds 11 \
	  --no-touch-controls || echo "pista_crash failed"
	@bench/game_frames.sh city_ride $(BUILD)/empina $(RESULTS) -- --scene CenaCITY --input bench/rides/city.jsonl --seconds 16 \
	  || echo "city_ride failed"
	@bench/game_frames.sh motocross_ride $(BUILD)/empina $(RESULTS) -- --scene CenaPISTA --input bench/rides/motocross.jsonl \
	  --seconds 18 || echo "motocross_ride failed"
	@bench/game_frames.sh characters_scene $(BUILD)/empina $(RESULTS) -- --scene characters --seconds 12 \
	  || echo "characters_scene failed"
	@echo "== launch and scene switches (Xvfb, two cores)"
	@bench/shell_launch.sh $(BUILD)/empina $(RESULTS) || echo "shell_launch failed"
	@echo "== installed size"
	@bench/install_size.sh $(BUILD) $(RESULTS) || echo "install_size failed"
	@bench/report.sh $(RESULTS) bench/budgets.tsv

# The sanitizer build: `make dev-test` builds the dev preset and runs every test under ASan and UBSan.
dev-test:
	@$(MAKE) test PRESET=dev

# `make install PREFIX=/usr DESTDIR=/tmp/pkg`: the stripped game, its data, a desktop entry and
# an icon; prints the installed size.
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX) --strip
	@sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt | xargs -d '\n' du -cb | tail -1 | \
	  awk '{ printf "Installed size: %.1f MB (%d bytes) under $(DESTDIR)$(PREFIX)\n", $$1 / 1048576, $$1 }'

# `make fuzz [FUZZ_SECONDS=600] [FUZZ_TARGETS="store input_script"]`: the libFuzzer targets of
# fuzz/, built with clang, ASan and UBSan in build/fuzz (apart from the gcc builds), each run
# for FUZZ_SECONDS. Not part of `make test`, which replays the kept inputs instead.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
fuzz: deps
	@cmake -S fuzz -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build build/fuzz -j$(JOBS)
	@fuzz/run.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# `make soak [SOAK_SECONDS=600]`: the game in the sanitizer build (build/dev), every scene,
# played by random touches, keys and gamepad input with scene changes, in a window under the
# offscreen driver; fails on a crash, a transform that is not finite, or resident memory
# growing more than 5 % after the first minute. Not part of `make test`. The sanitizer's own
# bookkeeping would grow on its own: its quarantine of freed blocks (256 MB by default) fills
# for minutes, and it keeps every distinct allocation call stack it meets; a small quarantine
# and short stacks keep its figure level (ASAN_OPTIONS given to make come after, and win). Its
# allocator's free chunks of every size class and its shadow memory are left out of the judged
# resident figure (tools/soak/MemorySample.hpp); the process's own is shown beside it.
SOAK_SECONDS ?= 600
SOAK_ASAN_OPTIONS = quarantine_size_mb=16:malloc_context_size=4
soak: deps
	@cmake --preset dev >/dev/null
	@cmake --build build/dev -j$(JOBS) --target empina_soak
	@env -u DISPLAY SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null LP_NUM_THREADS=2 \
	  ASAN_OPTIONS=$(SOAK_ASAN_OPTIONS)$${ASAN_OPTIONS:+:$$ASAN_OPTIONS} \
	  build/dev/empina_soak --seconds $(SOAK_SECONDS) --warmup $$(( $(SOAK_SECONDS) < 600 ? $(SOAK_SECONDS) / 10 : 60 ))

clean:
	rm -rf build
