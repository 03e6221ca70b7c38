# Corvella: `make run` builds and starts the program, `make test` builds and
# runs every test, in a normal build with GCC and in a sanitizer build with
# Clang. Both install any missing Debian packages first. With CI set in the
# environment, warnings are errors.

BUILD_DIR ?= build
ASAN_DIR ?= build-asan
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
WERROR := $(if $(CI),ON,OFF)

.PHONY: all deps build build-asan run test test-plain test-asan bench install package package-deb package-web clean

all: build

deps:
	./tools/install-deps

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLA_WERROR=$(WERROR)
	cmake --build $(BUILD_DIR) -j $(JOBS)

build-asan: deps
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLA_SANITIZE=ON -DCORVELLA_WERROR=$(WERROR)
	cmake --build $(ASAN_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/corvella

test-plain: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-asan: build-asan
	ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

test: test-plain test-asan

bench: build
	./bench/run $(BUILD_DIR)

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The release files, written into $(BUILD_DIR): corvella_<version>_<arch>.deb
# and the web page as corvella-web-<version>.tar.gz.
# TO CONNECT: once the `web` target builds the page into build-web/, make
# `package` depend on `package-deb package-web` and `package-web` on `web`.
package: package-deb

package-deb: build
	cpack --config $(BUILD_DIR)/CPackConfig.cmake

package-web: build
	cmake --build $(BUILD_DIR) --target corvella_web_archive

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
