# The front door: `make play` and `make test` set everything up on a fresh Debian machine.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz target runs in make fuzz.
FUZZ_SECONDS ?= 60
# One job a core, as many as the machine's free memory allows at about 2 GiB a job.
ifndef JOBS
JOBS := $(shell awk -v cores=$$(nproc 2>/dev/null || echo 1) \
	'/^MemAvailable:/ { byMemory = int($$2 / 2097152) } \
	END { jobs = cores; if (byMemory != "" && byMemory < jobs) jobs = byMemory; print (jobs < 1 ? 1 : jobs) }' \
	/proc/meminfo 2>/dev/null || echo 1)
endif
CMAKE_FLAGS ?=
# The main build's own flags: CI reads no debug information, and leaving it out saves a good part
# of the build and the links.
BUILD_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DJIGSAW_WERROR=ON
BUILD_FLAGS += -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG"
endif
# The sanitizer build keeps assertions and line numbers for its reports; -O1 runs the suite several
# times faster than -O0 and is what the sanitizers' own documentation advises. GCC's guesses at
# uninitialised values go wrong inside the standard library under the sanitizers' instrumentation
# (std::regex, std::function); the main build keeps that warning.
SANITIZE_OPT := -O1 -g1 -Wno-maybe-uninitialized
SANITIZE_FLAGS := -DJIGSAW_SANITIZE=ON -DJIGSAW_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
	-DCMAKE_C_FLAGS_DEBUG="$(SANITIZE_OPT)" -DCMAKE_CXX_FLAGS_DEBUG="$(SANITIZE_OPT)"

# What building and playing need (make play, make demo, make install).
PACKAGES := build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev \
	libsdl2-ttf-dev libcurl4-openssl-dev nlohmann-json3-dev libsqlite3-dev libcpp-httplib-dev \
	fonts-dejavu-core libjpeg-dev libturbojpeg0-dev libpng-dev
# What the tests and the benchmarks add: their libraries, a JDK for the Java bridge's tests, the
# validators of the desktop files, and an X server (xvfb-run needs xauth) with a window manager for
# the window tests and benchmark. Without them the build leaves the tests and benchmarks out.
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev default-jdk-headless desktop-file-utils appstream \
	xvfb xauth openbox
# The browser build: emscripten, the source packages' own tools (dpkg-source, and tclsh for
# SQLite's amalgamation), oggenc for its music, and Debian's Chromium for its tests.
WEB_PACKAGES := emscripten dpkg-dev tcl vorbis-tools chromium
WEB ?= build-web
# Debian's emscripten reads Debian's node modules, which a node from elsewhere does not search.
WEB_ENV := NODE_PATH=/usr/share/nodejs$${NODE_PATH:+:$$NODE_PATH}
# Configure checks run their programs under node; node 20's own fetch keeps them from exiting.
WEB_FLAGS := -DCMAKE_BUILD_TYPE=Release -DJIGSAW_WEB_PREFIX=$(abspath $(WEB))/deps/prefix \
	-DJIGSAW_ASSETS_TOOL=$(abspath $(BUILD))/tools/jigsaw-assets/jigsaw-assets \
	-DJIGSAW_DEJAVU_DIR=/usr/share/fonts/truetype/dejavu -DJIGSAW_SITE_DIR=$(abspath $(WEB))/site \
	"-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch"
# Only make fuzz needs these: clang with libFuzzer and its sanitizer runtimes.
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev
FUZZERS := record ad_config prefab script image skeleton

# The sanitizer runs leave out one leak of SDL's own (see the file). SDL is built without frame
# pointers, so only the slow unwinder reaches the frame that names it; the fuzz targets decode on
# their main thread, where that leak cannot happen, and keep the fast one.
LSAN_SUPPRESSIONS := LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 $(LSAN_SUPPRESSIONS)

.PHONY: all build deps deps-test deps-fuzz configure configure-test test test-sanitize fuzz play demo bench install \
	format-prefabs clean web deps-web test-web play-web

all: build

# Installs whichever of the listed Debian packages are missing, waiting for another apt to finish.
INSTALL_MISSING := tools/setup/install-packages.sh

deps:
	@$(INSTALL_MISSING) $(PACKAGES)

deps-test:
	@$(INSTALL_MISSING) $(PACKAGES) $(TEST_PACKAGES)

deps-fuzz: deps
	@$(INSTALL_MISSING) $(FUZZ_PACKAGES)

deps-web: deps
	@$(INSTALL_MISSING) $(WEB_PACKAGES)
	@mkdir -p $(WEB)/npm
	@cp platform/web/tests/package.json platform/web/tests/package-lock.json $(WEB)/npm/
	cd $(WEB)/npm && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error

# The game for the browser, into $(WEB)/site: its libraries built once from Debian's source
# packages into $(WEB)/deps, the assets drawn by the desktop build's tool.
web: deps-web $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target jigsaw-assets jigsaw-content
	$(WEB_ENV) platform/web/deps.sh $(WEB)/deps $(JOBS)
	@[ -f $(WEB)/game/CMakeCache.txt ] || $(WEB_ENV) emcmake cmake -S . -B $(WEB)/game $(WEB_FLAGS) $(CMAKE_FLAGS)
	$(WEB_ENV) cmake --build $(WEB)/game -j $(JOBS)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(BUILD_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

# A build folder configured for playing only finds the test packages now, and builds the tests.
configure-test: deps-test
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(BUILD_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: configure-test
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-web

# The browser build's tests: its unit tests under node, then the site in Debian's Chromium,
# headless, against the desktop build's content server and game (screenshots in $(WEB)/e2e-shots).
test-web: build web
	node --test platform/web/tests/unit/
	$(WEB_ENV) node --no-experimental-fetch $(WEB)/game/platform/web/jigsaw_web_tests.js --gtest_brief=1
	JIGSAW_BUILD=$(BUILD) JIGSAW_SITE=$(WEB)/site JIGSAW_SHOTS=$(WEB)/e2e-shots NODE_PATH=$(abspath $(WEB))/npm/node_modules \
	  node --test platform/web/tests/e2e/

# The engine's and the game's suites once more under AddressSanitizer and UndefinedBehaviorSanitizer
# (the tools' own suites run in make test only, to keep CI short), each in JOBS shards at once. The
# assets come from the main build's generator: the sanitizers would only slow the tool down.
test-sanitize: configure-test
	cmake --build $(BUILD) -j $(JOBS) --target jigsaw-assets
	cmake -S . -B $(SANITIZE_BUILD) $(SANITIZE_FLAGS) $(CMAKE_FLAGS) \
	  -DJIGSAW_ASSETS_TOOL=$(CURDIR)/$(BUILD)/tools/jigsaw-assets/jigsaw-assets
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target jigsaw_engine_tests jigsaw_game_tests
	$(SANITIZER_ENV) tests/run-shards.sh $(JOBS) $(SANITIZE_BUILD)/tests/jigsaw_engine_tests --gtest_brief=1
	$(SANITIZER_ENV) tests/run-shards.sh $(JOBS) $(SANITIZE_BUILD)/tests/jigsaw_game_tests --gtest_brief=1

# Each fuzz target for FUZZ_SECONDS under libFuzzer with ASan and UBSan, starting from its seed
# corpus (fuzz/corpus, never written to); what it adds and any crash stay in $(FUZZ_BUILD).
fuzz: deps-fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DJIGSAW_FUZZ=ON \
	  -DJIGSAW_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@for f in $(FUZZERS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$f $(FUZZ_BUILD)/crashes; \
	  echo "fuzz_$$f: $(FUZZ_SECONDS) s"; \
	  $(LSAN_SUPPRESSIONS) $(FUZZ_BUILD)/fuzz/fuzz_$$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=65536 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/crashes/$$f- $(FUZZ_BUILD)/corpus/$$f fuzz/corpus/$$f || exit 1; \
	done

play: build
	@tools/play/play.sh $(BUILD)

# The browser build served with the photo pack from one loopback address, which it prints first.
play-web: web
	@tools/play/play-web.sh $(BUILD) $(WEB)/site

# The game plays LEVELS levels on its own, headless, in a scratch data folder, and leaves a
# picture of every panel it passed in $(BUILD)/demo-shots.
LEVELS ?= 10
demo: build
	@rm -rf $(BUILD)/demo-shots
	@tools/play/play.sh $(BUILD) --headless --autoplay $(LEVELS) --screenshots $(BUILD)/demo-shots

# Installs the game, its assets, desktop entry, icons and man page under PREFIX; DESTDIR stages
# the install for a package (make install PREFIX=/usr DESTDIR=pkg).
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The benchmarks, then a table of each of ours beside its baseline measured in the same run, and
# one of the game's memory holder by holder. Each step appends its rows to table.md as lines of
# "| row | ours | baseline | ratio |": a new measurement adds its lines there.
BENCH_OUT := $(abspath $(BUILD))/bench
bench: configure-test web
	cmake --build $(BUILD) -j $(JOBS)
	@rm -f $(BENCH_OUT)/table.md $(BENCH_OUT)/memory.md $(BENCH_OUT)/autoplay-memory.json
	$(BUILD)/bench/jigsaw_bench --table=$(BENCH_OUT)/table.md
	bench/autoplay.sh $(BUILD) $(BENCH_OUT)/table.md
	bench/autoplay_memory.sh $(BUILD) 200 $(BENCH_OUT)/table.md $(BENCH_OUT)/autoplay-memory.json
	bench/window.sh $(BUILD) $(BENCH_OUT)/table.md
	bench/memory.sh $(BUILD) $(BENCH_OUT)/table.md $(BENCH_OUT)/memory.md $(BENCH_OUT)/autoplay-memory.json
	bench/web.sh $(BUILD) $(WEB) $(BENCH_OUT)/table.md
	@printf '\n| row | ours | baseline in the same run | ratio |\n|---|---|---|---|\n'
	@cat $(BENCH_OUT)/table.md
	@if [ -f $(BENCH_OUT)/memory.md ]; then printf '\n'; cat $(BENCH_OUT)/memory.md; fi

# Rewrites the hand-written prefabs in their one canonical layout; a test fails when one is not.
format-prefabs: build
	$(BUILD)/tools/jigsaw-assets/jigsaw-assets --format $(wildcard assets/*/*.prefab.json)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(WEB)
