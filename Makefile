# Typeloom developer commands. `make run` and `make test` install whatever the
# machine is missing (scripts/setup.sh) before they build.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
WERROR ?= OFF
JOBS ?= $(shell nproc)
export CCACHE_BASEDIR := $(CURDIR)

CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DTYPELOOM_WERROR=$(WERROR) $(EXTRA_CMAKE_FLAGS)

.PHONY: setup configure build run test test-asan wincheck package fuzz soak bench content screenshot clean

setup:
	@scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/typeloom

# The ordinary suite first, then the same suite built with the sanitizers (test-asan);
# ASAN=OFF leaves the second pass out for a quick loop while working.
ASAN ?= ON
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
ifneq ($(ASAN),OFF)
	@$(MAKE) --no-print-directory test-asan
endif

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan).
test-asan: setup
	JOBS=$(JOBS) WERROR=$(WERROR) scripts/asan.sh

# The Windows host's Win32 module alone: cross-compiled with mingw-w64 and run under wine
# (also part of `make test`).
wincheck: configure
	cd $(BUILD) && ctest --output-on-failure -R '^win32/'

# The Debian package of the installed program (build/typeloom_<version>_<arch>.deb), for
# /usr; its library dependencies come from dpkg-shlibdeps.
package: build
	cd $(BUILD) && cpack -G DEB

# Every fuzz target of tests/fuzz for FUZZ_SECONDS each (build-fuzz, clang); name some
# with FUZZ_TARGETS="catalog_file records_file" to run only those.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
fuzz: setup
	JOBS=$(JOBS) FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz.sh $(FUZZ_TARGETS)

# Half an hour of scripted lessons and games, watching memory and QObjects; shorten it
# with SOAK_SECONDS. `make bench` leaves it out.
SOAK_SECONDS ?= 1800
soak: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/soak $(SOAK_SECONDS)

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$(basename $$b)"; QT_QPA_PLATFORM=offscreen $$b || exit 1; done

content:
	cd tools/content && npm ci && node generate.js

screenshot: build
	scripts/screenshot.sh

clean:
	rm -rf $(BUILD)
