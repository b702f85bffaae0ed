# The two commands of the README: `make run` and `make test`. Both install any missing
# Debian package listed in packages.txt, configure and build with every core.
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
SUDO   := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
ARGS   ?=

.PHONY: all deps configure build run test bench dev-test clean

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

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The sanitizer build: `make dev-test` builds the dev preset and runs every test under ASan and UBSan.
dev-test:
	@$(MAKE) test PRESET=dev

clean:
	rm -rf build
