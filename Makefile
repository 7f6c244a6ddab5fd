# The front door: `make play` and `make test` set everything up on a fresh Debian machine.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null | awk '{print ($$1 > 2 ? 2 : $$1)}')
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DJIGSAW_WERROR=ON
endif

PACKAGES := build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev \
	libsdl2-ttf-dev libcurl4-openssl-dev nlohmann-json3-dev libsqlite3-dev libcpp-httplib-dev \
	fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev libjpeg-dev libturbojpeg0-dev libpng-dev default-jdk-headless \
	desktop-file-utils appstream

# The sanitizer run leaves out one leak of SDL's own (see the file). SDL is built without frame
# pointers, so only the slow unwinder reaches the frame that names it.
LSAN_SUPPRESSIONS := LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 $(LSAN_SUPPRESSIONS)

.PHONY: all build deps configure test test-sanitize play demo bench install format-prefabs clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $$missing"; \
	    DEBIAN_FRONTEND=noninteractive apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	  else \
	    echo "Missing packages; run:"; echo "  sudo apt-get install --no-install-recommends $$missing"; exit 1; \
	  fi; \
	fi

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The engine's and the game's suite once more under AddressSanitizer and UndefinedBehaviorSanitizer
# (the tools' own suites run in make test only, to keep CI short).
test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DJIGSAW_SANITIZE=ON -DJIGSAW_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target jigsaw_tests
	$(SANITIZER_ENV) $(SANITIZE_BUILD)/tests/jigsaw_tests --gtest_brief=1

play: build
	@tools/play/play.sh $(BUILD)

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

bench: build
	$(BUILD)/bench/jigsaw_bench
	bench/autoplay.sh $(BUILD)

# Rewrites the hand-written prefabs in their one canonical layout; a test fails when one is not.
format-prefabs: build
	$(BUILD)/tools/jigsaw-assets/jigsaw-assets --format $(wildcard assets/*/*.prefab.json)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
