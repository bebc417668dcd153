# make run: install what is missing, build, start the game.
# make test: the same set-up, then every test (built with ASan and UBSan).
# make bench: the benchmarks, built with optimisation.

JOBS ?= 2
CMAKE_GEN := -G Ninja
BUILD := build
TEST_BUILD := build-test
BENCH_BUILD := build-bench

.PHONY: run test bench build fuzz package clean deps-run deps-test deps-bench deps-fuzz deps-package crash-test

# Each target installs only the packages it needs.
deps-run deps-test deps-bench deps-fuzz deps-package:
	@scripts/install-deps $(@:deps-%=%)

$(BUILD)/build.ninja: | deps-run
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_TESTS=OFF

build: deps-run $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/orvenda ]; then exec $(BUILD)/orvenda $(ARGS); else exec $(BUILD)/src/cli/orvenda-cli $(ARGS); fi

$(TEST_BUILD)/build.ninja: | deps-test
	cmake -S . -B $(TEST_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON -DORV_TESTS=ON

test: deps-test $(TEST_BUILD)/build.ninja
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@if command -v wine >/dev/null && command -v x86_64-w64-mingw32-g++ >/dev/null; then \
	  $(MAKE) test-windows ORV_HOST_CLI=$(TEST_BUILD)/src/cli/orvenda-cli; fi

# make crash-test: a saving process killed $(CRASH_KILLS) times at random moments
# (3000 unless given), with the unnamed temporary file and then a named one; prints
# how many saved games were old, new, lost or partial and the temporary files left.
CRASH_KILLS ?= 3000
crash-test: deps-test $(TEST_BUILD)/build.ninja
	cmake --build $(TEST_BUILD) -j $(JOBS) --target orvenda-crash-test orvenda-save-loop
	$(TEST_BUILD)/tests/persist/orvenda-crash-test $(TEST_BUILD)/tests/persist/orvenda-save-loop $(CRASH_KILLS) unnamed
	$(TEST_BUILD)/tests/persist/orvenda-crash-test $(TEST_BUILD)/tests/persist/orvenda-save-loop $$(( $(CRASH_KILLS) / 3 )) named

$(BENCH_BUILD)/build.ninja: | deps-bench
	cmake -S . -B $(BENCH_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DORV_TESTS=OFF -DORV_BENCH=ON

# Each program appends the ratios it measured to one file; the table closes the run.
RATIOS = $(abspath $(BENCH_BUILD))/ratios.txt
# The solver's table, printed last.
SOLVER_TABLE = $(abspath $(BENCH_BUILD))/solver-table.txt

bench: deps-bench $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	rm -f $(RATIOS) $(SOLVER_TABLE)
	ORV_BENCH_TABLE=$(RATIOS) $(BENCH_BUILD)/bench/orvenda-bench
	ORV_BENCH_TABLE=$(RATIOS) $(BENCH_BUILD)/bench/persist/orvenda-persist-bench
	ORV_SOLVER_TABLE=$(SOLVER_TABLE) $(BENCH_BUILD)/bench/solver/orvenda-solver-bench
	ORV_SOLVER_TABLE=$(SOLVER_TABLE) $(BENCH_BUILD)/bench/solver/orvenda-deal-bench
	@if [ -x $(BENCH_BUILD)/bench/ui/orvenda-ui-bench ]; then ORV_BENCH_TABLE=$(RATIOS) $(BENCH_BUILD)/bench/ui/orvenda-ui-bench; fi
	@if [ -x $(BENCH_BUILD)/orvenda ]; then ORV_BENCH_TABLE=$(RATIOS) $(BENCH_BUILD)/bench/idle/idle-cpu.sh $(BENCH_BUILD)/orvenda $(BENCH_BUILD)/bench/idle/timer-window-probe; fi
	@bench/print-table $(RATIOS)
	@cat $(SOLVER_TABLE)

PACKAGE_BUILD := build-package

$(PACKAGE_BUILD)/build.ninja: | deps-package
	cmake -S . -B $(PACKAGE_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DORV_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr

# make package: orvenda_<version>_<arch>.deb in this folder.
package: deps-package $(PACKAGE_BUILD)/build.ninja
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB
	cp $(PACKAGE_BUILD)/orvenda_*.deb .

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD) build-fuzz build-windows build-windows-host build-windows-package build-windows-package-host

# make fuzz: both fuzz targets, $(FUZZ_SECONDS) seconds each (60 unless given),
# starting from the committed seeds; new inputs and crashes stay in build-fuzz.
fuzz: deps-fuzz
	cmake -S fuzz -B build-fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-fuzz -j $(JOBS)
	mkdir -p build-fuzz/corpus/orv build-fuzz/corpus/registry
	build-fuzz/fuzz_orv -max_total_time=$(or $(FUZZ_SECONDS),60) -artifact_prefix=build-fuzz/ build-fuzz/corpus/orv fuzz/corpus/orv
	build-fuzz/fuzz_registry -max_total_time=$(or $(FUZZ_SECONDS),60) -artifact_prefix=build-fuzz/ build-fuzz/corpus/registry fuzz/corpus/registry

WIN_BUILD := build-windows

# make test-windows: everything below the window cross-built for Windows
# (MinGW-w64), its tests and the orvenda-cli scripts run under Wine in a fresh
# prefix, saved games compared with the Linux build's. Installs MinGW-w64 and
# Wine itself when they are missing.
.PHONY: test-windows
test-windows: deps-test
	JOBS=$(JOBS) ORV_WIN_BUILD=$(WIN_BUILD) ORV_HOST_CLI=$(ORV_HOST_CLI) scripts/test-windows

WIN_PACKAGE_BUILD := build-windows-package

# make windows-package: the game for 64-bit Windows, orvenda-<version>-win64.zip
# and orvenda-<version>-setup.exe in this folder. The first run cross-builds Qt
# and libjpeg-turbo from Debian's sources into ~/.cache/orvenda (about half an
# hour on two cores); later runs reuse them.
# make test-windows-package: both tried under Wine on a virtual display; not
# part of make test, since the first build of Qt takes long.
.PHONY: windows-package test-windows-package
windows-package: deps-run
	JOBS=$(JOBS) ORV_WIN_BUILD=$(WIN_PACKAGE_BUILD) scripts/windows-package

test-windows-package: windows-package
	JOBS=$(JOBS) ORV_WIN_BUILD=$(WIN_PACKAGE_BUILD) ORV_HOST_CLI=$(ORV_HOST_CLI) scripts/test-windows-package
