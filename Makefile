# The two commands a player or a developer needs: `make run` and `make test`.
# Each installs what is missing first (Debian packages, through scripts/setup.sh).

JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
  CMAKE_FLAGS += -DVESMORA_WERROR=ON
endif

.PHONY: all setup build run test test-threads fuzz bench content content-check assets clean install package web web-run web-test

all: build

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVESMORA_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS)

# Installs the game, the solver, the assets, a desktop entry and an icon under PREFIX.
PREFIX ?= /usr/local
install: build
	@cmake --install build --prefix "$(PREFIX)" --strip

# A Debian package of the same files (build/vesmora_VERSION_ARCH.deb).
package: build
	@cd build && cpack -G DEB

run: build
	@./build/vesmora $(ARGS)

test: setup
	@cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESMORA_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-test -j $(JOBS)
	@cd build-test && ctest --output-on-failure -j $(JOBS) --timeout 600

# The tests that start threads, under ThreadSanitizer, in a build of their own (build-tsan).
test-threads: setup
	@cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESMORA_TSAN=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-tsan -j $(JOBS) --target test_threads
	@cd build-tsan && ctest --output-on-failure -j $(JOBS) --timeout 600

fuzz:
	@bash scripts/setup.sh --fuzz
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESMORA_FUZZ=ON -DVESMORA_TESTS=OFF -DVESMORA_TOOLS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@echo "Fuzz targets are in build-fuzz/fuzz_*; run one with: build-fuzz/fuzz_NAME -max_total_time=60"

bench:
	@bash scripts/setup.sh --bench
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVESMORA_TESTS=OFF -DVESMORA_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@bash bench/run.sh build-bench

# Rebuild the six content tables (and REPORT.md) in assets/tables from the fixed seed.
content: setup
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVESMORA_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS) --target vesmora-content
	@./build/vesmora-content

# Prove every board of the shipped tables solvable and check the keys the game asks for.
content-check: setup
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVESMORA_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS) --target vesmora-content
	@./build/vesmora-content --check

# Rebuilds the asset tools and regenerates every sprite, tube template and sound from them.
assets:
	@cmake -S . -B build-assets -DCMAKE_BUILD_TYPE=Release -DVESMORA_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-assets -j $(JOBS) --target vesmora-artgen vesmora-soundgen
	@./build-assets/vesmora-soundgen assets/sounds
	@./build-assets/vesmora-artgen assets

# The game in a web browser: build-web/game/vesmora.html with its script, WebAssembly and
# packed assets. The first run builds SDL2 and its companions from Debian's sources for the
# browser (build-web/prefix); later runs only rebuild the game.
WEB_DIR ?= build-web
web:
	@bash scripts/setup.sh --web
	@bash scripts/web-deps.sh $(WEB_DIR)
	@bash scripts/web-build.sh $(WEB_DIR)

# Serves the page on this machine only, its files precompressed as a real server sends them;
# open the address it prints.
WEB_PORT ?= 8080
web-run: web
	@node scripts/web-serve.mjs $(WEB_DIR)/game $(WEB_PORT)

# Plays the page in Chromium: level 1 won by clicks, the progress kept over a reload; then
# offline: the server stopped, the page loaded again from its service worker and level 1 won.
web-test: web
	@cd tests/web && npm ci --no-audit --no-fund --silent
	@node tests/web/play.mjs $(WEB_DIR)/game
	@node tests/web/offline.mjs $(WEB_DIR)/game

clean:
	rm -rf build build-test build-fuzz build-bench build-assets build-web build-tsan
