# Glyphward: the commands a developer needs. See README.md.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
FUZZ_SECONDS ?= 60
SHOT_SCENES ?= EngineSample Showcase PhysicsSample
ARGS ?=
BENCH_FILTER ?=
BALANCE_SEEDS ?= 8

.PHONY: all deps configure build run test test-fast test-asan bench shot fuzz check-data monkey clean balance soak

all: build

deps:
	@scripts/deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)/glyphward $(ARGS)

# The whole suite; SANITIZE=1 (set by CI) adds a second pass under ASan+UBSan.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300
	@if [ "$(SANITIZE)" = "1" ]; then $(MAKE) --no-print-directory test-asan; fi

test-asan: deps
	@[ -f $(ASAN_BUILD)/CMakeCache.txt ] || cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DGLYPHWARD_SANITIZE=ON -DGLYPHWARD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:fast_unwind_on_malloc=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@scripts/bench.sh $(BUILD) "$(BENCH_FILTER)"

# Autoplays the campaign, then the base world, with both bot profiles over several seeds:
# build/balance/report.md, chart.png, base_chart.png (BALANCE_PART=combat or base for one half).
balance: build
	@scripts/balance.sh $(BUILD) $(BALANCE_SEEDS)

# 200 autoplayed levels under ASan+UBSan, then 100 SIGKILLs with progress kept after each; then
# 2 simulated hours of the base world under ASan+UBSan and 100 SIGKILLs while its bot plays.
soak: build
	@[ -f $(ASAN_BUILD)/CMakeCache.txt ] || cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DGLYPHWARD_SANITIZE=ON -DGLYPHWARD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target glyphward
	@scripts/soak.sh $(ASAN_BUILD) $(BUILD)

# Loads every data table and checks the ids they name (also part of `make test`).
check-data: build
	$(BUILD)/glyphward --check-data

# The long monkey run: random touches across every scene (MONKEY_TOUCHES, MONKEY_SEED).
MONKEY_TOUCHES ?= 100000
MONKEY_SEED ?= 20261224
monkey: build
	GLYPHWARD_MONKEY_TOUCHES=$(MONKEY_TOUCHES) GLYPHWARD_MONKEY_SEED=$(MONKEY_SEED) \
	  $(BUILD)/tests/test_scenarios --gtest_filter='Short/MonkeySeeds.*/0'

shot: build
	@scripts/shot.sh $(BUILD) $(SHOT_SCENES)

fuzz: deps
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLYPHWARD_FUZZ=ON -DGLYPHWARD_BENCH=OFF -DGLYPHWARD_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
