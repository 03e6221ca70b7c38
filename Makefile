# Corvella: `make run` builds and starts the program, `make test` builds and
# runs every test, in a normal build with GCC, in a sanitizer build with Clang,
# on the web page (`make web` builds it with em++) and on Windows under wine.
# Each installs the missing Debian packages that it needs first, and only
# those. With CI set in the environment, warnings are errors.

BUILD_DIR ?= build
ASAN_DIR ?= build-asan
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
WERROR := $(if $(CI),ON,OFF)
WEB_DIR ?= build-web
WEB_CMAKE_DIR ?= build-web-cmake
# Emscripten's tools load JavaScript modules from Debian's folder, which a
# node that did not come from Debian does not search by itself.
EM_ENV = NODE_PATH=$(if $(NODE_PATH),$(NODE_PATH):)/usr/share/nodejs
WEB_TEST_MODULES = tests/web/node_modules/.installed
WINDOWS_DIR ?= build-windows
LIGHTHOUSE_DIR ?= build-lighthouse
LIGHTHOUSE_MODULES = $(LIGHTHOUSE_DIR)/node_modules/.installed

.PHONY: all deps deps-windows windows test-windows package-windows build build-program build-asan run test test-plain test-asan web test-web serve bench bench-web lighthouse install package package-deb package-web clean

all: build

# The groups of Debian packages (tools/install-deps) that each target needs;
# `deps` installs those of every target named on the command line, once.
DEPS_all = program tests deb
DEPS_build = program tests deb
DEPS_build-program = program
DEPS_run = program
DEPS_install = program
DEPS_build-asan = program tests deb
DEPS_test-plain = program tests deb
DEPS_test-asan = program tests deb
DEPS_web = program web
DEPS_test-web = program web web_tests
DEPS_serve = program web
DEPS_windows = program windows
DEPS_test-windows = program windows windows_tests
DEPS_test = program tests deb web web_tests windows windows_tests
DEPS_bench = program tests deb bench
DEPS_bench-web = program web web_tests
DEPS_lighthouse = program web web_tests
DEPS_package-deb = program deb
DEPS_package-web = program web
DEPS_package-windows = program windows
DEPS_package = program deb web windows
DEPS_GROUPS = $(sort $(foreach goal,$(or $(MAKECMDGOALS),all),$(or $(DEPS_$(goal)),$(DEPS_all))))

deps:
	./tools/install-deps $(if $(filter deps,$(MAKECMDGOALS)),,$(DEPS_GROUPS))

deps-windows: deps

CONFIGURE = cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLA_WERROR=$(WERROR)
# For the targets that build no tests: a build folder made by them builds
# none until a test target turns them on.
CONFIGURE_NO_TESTS = $(CONFIGURE) $(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,-DCORVELLA_TESTS=OFF)

build: deps
	$(CONFIGURE) -DCORVELLA_TESTS=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The program alone, with its manual page and changelog for installing and
# packaging.
build-program: deps
	$(CONFIGURE_NO_TESTS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target corvella corvella_docs

build-asan: deps
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLA_SANITIZE=ON -DCORVELLA_WERROR=$(WERROR)
	cmake --build $(ASAN_DIR) -j $(JOBS)

run: build-program
	$(abspath $(BUILD_DIR))/corvella

test-plain: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-asan: build-asan
	ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

# The page: em++ builds the program, with the pixel blocks that the native
# build's decoder makes (the decoder needs SDL_image, which em++ lacks), and
# the program's first frame and the manifest's screenshots, which the native
# program draws, and the reader of draw records that it writes from the
# calls' fields.
web: deps
	$(CONFIGURE_NO_TESTS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target corvella_assets_data corvella_first_frame_snapshot corvella_screenshot_pictures corvella_draw_record
	$(EM_ENV) emcmake cmake -S . -B $(WEB_CMAKE_DIR) -DCMAKE_BUILD_TYPE=Release -DCORVELLA_WERROR=$(WERROR) \
		-DCORVELLA_PICTURES_DIR=$(abspath $(BUILD_DIR))/assets/pictures -DCORVELLA_WEB_OUTPUT_DIR=$(abspath $(WEB_DIR)) \
		-DCORVELLA_FIRST_FRAME_DIR=$(abspath $(BUILD_DIR))/first-frame -DCORVELLA_SCREENSHOT_DIR=$(abspath $(BUILD_DIR))/screenshots \
		-DCORVELLA_DRAW_RECORD_SCRIPT=$(abspath $(BUILD_DIR))/page/draw_record.js
	$(EM_ENV) cmake --build $(WEB_CMAKE_DIR) -j $(JOBS)

# Windows: corvella.exe cross-built with MinGW-w64, on SDL2, SDL2_ttf,
# FreeType and HarfBuzz built as static libraries from Debian's source
# packages (once, into $(WINDOWS_DIR)/prefix), with the native build's pixel
# blocks as the page has them.
windows: deps
	$(CONFIGURE_NO_TESTS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target corvella_assets_data
	JOBS=$(JOBS) ./tools/build-windows-libs $(WINDOWS_DIR)
	cmake -S . -B $(WINDOWS_DIR) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
		-DCORVELLA_WINDOWS_PREFIX=$(abspath $(WINDOWS_DIR))/prefix -DCMAKE_BUILD_TYPE=Release \
		-DCORVELLA_WERROR=$(WERROR) -DCORVELLA_PICTURES_DIR=$(abspath $(BUILD_DIR))/assets/pictures \
		-DCORVELLA_WINDOW_ORACLE=$(abspath $(BUILD_DIR))/tests/window/corvella_window_oracle
	cmake --build $(WINDOWS_DIR) -j $(JOBS)

# The tests of the program in a window hold its pixels to what the window's
# own code draws, which a native oracle program says (tests/window/oracle.cpp).
test-windows: windows
	$(CONFIGURE) -DCORVELLA_TESTS=ON
	cmake --build $(BUILD_DIR) -j $(JOBS) --target corvella_window_oracle
	ctest --test-dir $(WINDOWS_DIR) --output-on-failure -j $(JOBS)

$(WEB_TEST_MODULES): tests/web/package.json tests/web/package-lock.json
	cd tests/web && npm ci --no-audit --no-fund --prefer-offline
	touch $@

test-web: web $(WEB_TEST_MODULES)
	cd tests/web && CORVELLA_PAGE_DIR=$(abspath $(WEB_DIR)) node --test

# The page from $(WEB_DIR) on http://127.0.0.1:$(PORT)/, each file as its
# .br or .gz copy where the browser takes it, with ETags
# (tools/serve-web.mjs; docs/deployment.md for other servers).
PORT ?= 8000
serve: web
	node tools/serve-web.mjs $(WEB_DIR) --port $(PORT)

test: test-plain test-asan test-web test-windows

# The benchmark is built only here: a plain build needs neither Google
# Benchmark nor Xtst.
bench: build
	cmake -S . -B $(BUILD_DIR) -DCORVELLA_BENCH=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	./bench/run $(BUILD_DIR)

bench-web: web $(WEB_TEST_MODULES)
	node bench/web_bench.mjs $(WEB_DIR)

# Lighthouse's four categories, mobile and desktop presets, at 95 or more:
# the version pinned in bench/lighthouse/, installed into $(LIGHTHOUSE_DIR).
$(LIGHTHOUSE_MODULES): bench/lighthouse/package.json bench/lighthouse/package-lock.json
	mkdir -p $(LIGHTHOUSE_DIR)
	cp bench/lighthouse/package.json bench/lighthouse/package-lock.json $(LIGHTHOUSE_DIR)/
	cd $(LIGHTHOUSE_DIR) && npm ci --no-audit --no-fund --prefer-offline
	touch $@

lighthouse: web $(LIGHTHOUSE_MODULES)
	CORVELLA_LIGHTHOUSE_DIR=$(abspath $(LIGHTHOUSE_DIR)) node bench/lighthouse.mjs $(WEB_DIR)

install: build-program
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The release files, written into $(BUILD_DIR): corvella_<version>_<arch>.deb
# and the web page as corvella-web-<version>.tar.gz; into $(WINDOWS_DIR) the
# Windows program as corvella-<version>-windows-x86_64.zip and its installer
# as corvella-<version>-windows-x86_64.msi.
package: package-deb package-web package-windows

package-deb: build-program
	cpack --config $(BUILD_DIR)/CPackConfig.cmake

package-web: web
	cmake --build $(BUILD_DIR) --target corvella_web_archive

package-windows: windows
	cmake --build $(WINDOWS_DIR) --target corvella_windows_zip corvella_windows_msi

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(WEB_DIR) $(WEB_CMAKE_DIR) $(WINDOWS_DIR) $(LIGHTHOUSE_DIR)
