# Everyday commands. `make run` and `make test` do all set-up on a fresh Debian 12 machine.
#   make run     install what building and running need, build, run the program (without a display,
#                neither X11 nor Wayland, `make demo` instead)
#   make check   the fast loop: build the unit tests in build/ and run them (`ctest -L unit`), no
#                display or network needed
#   make test    install what the tests need as well, then every test in build/ and again under ASan+UBSan
#                in build-asan/, then the Windows build under Wine (skip that with ZZ_SKIP_WINDOWS=1)
#   make install install the program, its desktop entry, icon, manual page and licence under PREFIX
#                (default /usr/local; DESTDIR is honoured)
#   make package build/zizezed_<version>_amd64.deb, the Debian package
#   make windows cross-build build-windows/zizezed.exe for Windows x86-64, and its zip
#   make demo    screenshots of a scripted session on a virtual display, into build/demo/
#   make bench   the benchmarks, and their summary table
#   make fuzz    build the font fuzzer with clang in build-fuzz/ and run it (FUZZ_RUNS, default 10 million)
#   make soak    the show-length run: the real program on Xorg's dummy driver beside a desktop that changes
#                under it, SOAK_MINUTES long (default 90), watched and judged; its plot and summary go to
#                build/show-run/<time>/
#   make soak-frames  a million frames of random editing, under ASan+UBSan and again in build/ for memory
#                growth
#   make format  clang-format over the sources
#   make clean   remove every build folder: build/, build-asan/, build-windows/, build-fuzz/
#
# In build/, ctest picks tests by label: unit (each library's tests, tests/<its folder>/), x11 (the
# same on a private X server), e2e (the program on one), layering, soak, show (a three-minute show-length
# run, and its report's judgement), package, make_run, and
# wine (the suites and checks of the Windows build under Wine, skipped until `make windows` has
# built it): `ctest -L unit`.

BUILD ?= build
ASAN_BUILD ?= build-asan
WINDOWS_BUILD ?= build-windows
FUZZ_BUILD ?= build-fuzz
PREFIX ?= /usr/local
FUZZ_RUNS ?= 10000000
SOAK_FRAMES ?= 1000000
SOAK_MINUTES ?= 90
SOAK_SEED ?= 1
JOBS ?= 2
CMAKE_FLAGS ?=

SOURCE_DIRS := src tests bench

# The one CMake configure: $(call configure,FOLDER,OPTIONS). Each build flavour below names every
# option it depends on, so that a folder switched from one flavour to another keeps none of the
# last one's.
configure = cmake -S . -B $(1) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(2) $(CMAKE_FLAGS) >/dev/null
# Everything a developer builds: the program, the tests (the demo with them) and the benchmarks;
# the wine tests (the end-to-end suites again, and tests/wine/) run the .exe of $(WINDOWS_BUILD).
DEVELOPER_OPTIONS = -DZZ_TESTS=ON -DZZ_BENCHMARKS=ON -DZZ_WINDOWS_BUILD=$(abspath $(WINDOWS_BUILD))
# The program alone, and what installing it takes beside the binary.
PROGRAM_OPTIONS := -DZZ_TESTS=OFF -DZZ_BENCHMARKS=OFF -DZZ_DEMO=OFF
# The demo beside whatever the folder is built for; a new folder gets the program and the demo only.
DEMO_OPTIONS = -DZZ_DEMO=ON $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DZZ_TESTS=OFF -DZZ_BENCHMARKS=OFF)
SANITIZED_OPTIONS := -DZZ_SANITIZE=ON -DZZ_TESTS=ON -DZZ_BENCHMARKS=OFF
FUZZ_OPTIONS = -DZZ_FUZZ=ON -DZZ_TESTS=OFF -DZZ_BENCHMARKS=OFF \
  -DZZ_FREETYPE_SOURCE=$$(ls -d $(abspath $(FUZZ_BUILD))/src/freetype-*/ | head -n 1)

.PHONY: all deps deps-run deps-package deps-demo configure configure-program configure-demo configure-asan \
  build program install package run check test test-build test-asan windows test-windows demo bench fuzz \
  soak soak-frames format clean

all: build

deps:
	@scripts/install-deps

# Building and running need a handful of packages; the tests' tools come only with `deps`.
deps-run:
	@scripts/install-deps run

deps-package:
	@scripts/install-deps run package

deps-demo:
	@scripts/install-deps run demo

configure: deps
	@$(call configure,$(BUILD),$(DEVELOPER_OPTIONS))

configure-program: deps-run
	@$(call configure,$(BUILD),$(PROGRAM_OPTIONS))

configure-demo: deps-demo
	@$(call configure,$(BUILD),$(DEMO_OPTIONS))

configure-asan: deps
	@$(call configure,$(ASAN_BUILD),$(SANITIZED_OPTIONS))

build: configure
	@ninja -C $(BUILD) -j$(JOBS)

# The program and what installing it takes beside the binary.
program: configure-program
	@ninja -C $(BUILD) -j$(JOBS) zizezed zz_manual_page

install: program
	cmake --install $(BUILD) --prefix $(PREFIX)

package: deps-package program
	cd $(BUILD) && cpack --config CPackConfig.cmake

# Without a display (neither X11 nor Wayland) the card has nowhere to go: the demo shows it instead.
ifeq ($(strip $(DISPLAY)$(WAYLAND_DISPLAY)),)
run:
	@echo "make run: no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the demo instead"
	@$(MAKE) --no-print-directory demo
else
run: program
	$(BUILD)/zizezed
endif

# The unit tests alone: their binaries, not the program, its end-to-end tests or the benchmarks.
check: configure
	@ninja -C $(BUILD) -j$(JOBS) unit_tests
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -L unit -j$(JOBS)

test: test-build test-asan $(if $(filter 1,$(ZZ_SKIP_WINDOWS)),,test-windows)

# Every test but Wine's, whose .exe test-windows builds first.
test-build: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -LE wine -j$(JOBS)

test-asan: configure-asan
	@ninja -C $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure --no-tests=error -j$(JOBS)

windows: deps
	@ZZ_JOBS=$(JOBS) scripts/build-windows $(WINDOWS_BUILD)

test-windows: windows configure
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -L wine
	tests/package/check_reproducible windows $(WINDOWS_BUILD) $(WINDOWS_BUILD)/deps

# The program on a private 1280x720 virtual screen (Xvfb) through a short scripted session: what
# a viewer would see is saved as PNG files in $(BUILD)/demo/. Needs no display of its own.
demo: configure-demo
	@ninja -C $(BUILD) -j$(JOBS) zizezed zizezed_demo
	@rm -rf $(BUILD)/demo
	@$(BUILD)/tests/e2e/demo/zizezed_demo $(BUILD)/zizezed $(BUILD)/demo
	@echo "demo: open the PNG files in $(BUILD)/demo/"

bench: build
	@rm -rf $(BUILD)/bench/results && mkdir -p $(BUILD)/bench/results
	@for exe in $(BUILD)/bench/zizezed_*_bench; do \
	  "$$exe" --benchmark_out=$(BUILD)/bench/results/$$(basename "$$exe").json \
	    --benchmark_out_format=json || exit 1; \
	done
	@python3 bench/summary_table $(BUILD)/bench/results

fuzz: deps
	@scripts/fetch-debian-sources $(FUZZ_BUILD)/src freetype
	@CC=clang CXX=clang++ $(call configure,$(FUZZ_BUILD),$(FUZZ_OPTIONS))
	@ninja -C $(FUZZ_BUILD) -j$(JOBS) font_fuzzer
	FUZZ_DIR=$(FUZZ_BUILD) FUZZ_RUNS=$(FUZZ_RUNS) scripts/run-font-fuzzer

# The show-length run writes its samples, events, checks, plot and summary into a folder of its own and
# judges them; a run that died before its report still gets one from what it wrote.
soak: configure
	@ninja -C $(BUILD) -j$(JOBS) zizezed zizezed_show_run
	@folder=$(BUILD)/show-run/$$(date -u +%Y%m%dT%H%M%SZ) && mkdir -p $$folder && \
	  echo "soak: $(SOAK_MINUTES) minutes into $$folder" && \
	  { $(BUILD)/tests/show_run/zizezed_show_run $(abspath $(BUILD))/zizezed $(SOAK_MINUTES) $$folder $(SOAK_SEED); \
	    status=$$?; \
	    [ -f $$folder/summary.md ] || /usr/bin/python3 tests/show_run/report.py $$folder || status=1; \
	    echo "soak: see $$folder/summary.md and plot.svg"; exit $$status; }

soak-frames: build configure-asan
	@ninja -C $(ASAN_BUILD) -j$(JOBS) zizezed_soak
	SDL_VIDEODRIVER=dummy $(ASAN_BUILD)/tests/soak/zizezed_soak $(SOAK_FRAMES)
	SDL_VIDEODRIVER=dummy $(BUILD)/tests/soak/zizezed_soak --memory $(SOAK_FRAMES)

format:
	@find $(SOURCE_DIRS) -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 -r clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WINDOWS_BUILD) $(FUZZ_BUILD)
