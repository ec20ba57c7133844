# Thin wrapper over CMake: `make run` and `make test` do all set-up on a fresh machine.
BUILD      := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
WEB_BUILD  := build-web
WEB_PORT   ?= 8000
# Debian's emscripten runs its tools in node and needs Debian's node modules.
WEB_ENV    := NODE_PATH=/usr/share/nodejs
FUZZ_RUNS  ?= 20000
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 600
FUZZ_JOBS  ?= $(JOBS)

.PHONY: all deps deps-run deps-test build build-tests build-asan run run-window test test-normal test-asan test-fuzz \
  fuzz-targets fuzz-long clean maps maps-preview web web-serve test-web

all: build

# Building and running need only the run set of packages; the test targets install the rest.
deps-run:
	@./scripts/install-deps run

deps-test deps:
	@./scripts/install-deps test

$(BUILD)/build.ninja: | deps-run
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALMANOR_WERROR=ON

$(ASAN_BUILD)/build.ninja: | deps-test
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DALMANOR_SANITIZE=ON -DALMANOR_WERROR=ON \
	  -DALMANOR_TESTS=ON

build: deps-run $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The same build folder with the tests switched on; a later `make build` keeps them.
# A build folder configured before the tests became optional is switched over too.
tests-on = @grep -qx 'ALMANOR_TESTS:BOOL=ON' $(1)/CMakeCache.txt || cmake -S . -B $(1) -DALMANOR_TESTS=ON

build-tests: deps-test $(BUILD)/build.ninja
	$(call tests-on,$(BUILD))
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps-test $(ASAN_BUILD)/build.ninja
	$(call tests-on,$(ASAN_BUILD))
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The program as installed in $(BUILD)/bin (its maps linked from maps/), run in a folder of
# its own, where the print jobs it keeps and the window's screenshots go.
RUN_DIR := $(BUILD)/run
RUN_PROGRAM := $(CURDIR)/$(BUILD)/bin/almanor

run: build
	mkdir -p $(RUN_DIR) && cd $(RUN_DIR) && $(RUN_PROGRAM)

run-window: build
	mkdir -p $(RUN_DIR) && cd $(RUN_DIR) && ALMANOR_DISPLAY=window $(RUN_PROGRAM)

# Under PREFIX (DESTDIR honoured): the program, its maps, manual page, desktop entry, icons,
# AppStream data and documents. uninstall removes exactly what install puts there, and the
# folders it made once they are empty.
PREFIX ?= /usr/local
.PHONY: install install-strip uninstall deb repro-check build-as-user

# Under sudo the build is made as the user who asked for it, so that build/ stays theirs.
ifeq ($(if $(SUDO_USER),$(shell id -u)),0)
install install-strip uninstall: build-as-user
build-as-user: deps-run
	sudo -u "$(SUDO_USER)" $(MAKE) build
else
install install-strip uninstall: build
endif

install install-strip uninstall:
	DESTDIR="$(DESTDIR)" packaging/install.sh $@ $(BUILD) "$(PREFIX)"

# $(BUILD)/almanor_VERSION_ARCH.deb, the same files under /usr; only what it holds is built.
deb: deps-run $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target almanor almanor_install_files
	cd $(BUILD) && cpack -G DEB

# Two packages built from copies of the sources at different paths are the same bytes.
repro-check: deps-run
	tests/packaging/repro-check.sh $(JOBS)

test: test-normal test-asan test-fuzz test-web repro-check

test-normal: build-tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The libraries' own leaks (tests/sanitizer-leaks.supp) are left out, so that the exit
# statuses are the program's; its own leaks still fail the tests.
test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=abort_on_error=0:halt_on_error=1:detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer-leaks.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The picture and key decoder fuzzers, built with clang; a short fixed run of each from
# its seeds. `make fuzz-long` runs both at once for FUZZ_SECONDS with FUZZ_JOBS jobs each.
$(FUZZ_BUILD)/build.ninja: | deps-test
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DALMANOR_FUZZ=ON -DALMANOR_TESTS=ON "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"

fuzz-targets: deps-test $(FUZZ_BUILD)/build.ninja
	$(call tests-on,$(FUZZ_BUILD))
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target picture_fuzz key_fuzz
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/key-corpus

test-fuzz: fuzz-targets
	$(FUZZ_BUILD)/picture_fuzz -runs=$(FUZZ_RUNS) -seed=1 $(FUZZ_BUILD)/corpus tests/fuzz/corpus tests/fixtures/pictures
	$(FUZZ_BUILD)/key_fuzz -runs=$(FUZZ_RUNS) -seed=1 $(FUZZ_BUILD)/key-corpus tests/fuzz/key-corpus

fuzz-long: fuzz-targets
	mkdir -p $(FUZZ_BUILD)/logs/picture $(FUZZ_BUILD)/logs/key
	cd $(FUZZ_BUILD)/logs/picture && ../../picture_fuzz -max_total_time=$(FUZZ_SECONDS) \
	  -jobs=$(FUZZ_JOBS) -workers=$(FUZZ_JOBS) ../../corpus $(CURDIR)/tests/fuzz/corpus $(CURDIR)/tests/fixtures/pictures & \
	picture=$$!; \
	cd $(FUZZ_BUILD)/logs/key && ../../key_fuzz -max_total_time=$(FUZZ_SECONDS) \
	  -jobs=$(FUZZ_JOBS) -workers=$(FUZZ_JOBS) ../../key-corpus $(CURDIR)/tests/fuzz/key-corpus & \
	key=$$!; \
	wait $$picture && wait $$key

# The state maps, from the us-atlas boundary data (fetched with npm), and a contact sheet
# (ImageMagick): npm and ImageMagick are in the test set.
maps: deps-test build
	tools/mapgen/rebuild-maps.sh $(BUILD)

maps-preview: deps-test build
	tools/mapgen/preview-maps.sh $(BUILD)

# The web page: a static site in $(WEB_BUILD)/site/ (the page, its script, almanor.js and
# almanor.wasm, the maps, icons, manifest and service worker), built with Debian's
# emscripten; the icons are drawn by the native build's make-icon.
# The build-time tools run in node, plainly (emcmake would add a flag newer nodes refuse).
$(WEB_BUILD)/build.ninja: | deps-test
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DALMANOR_WERROR=ON \
	  -DCMAKE_CROSSCOMPILING_EMULATOR=$(shell command -v node) -DALMANOR_MAKE_ICON=$(CURDIR)/$(BUILD)/make-icon

web: deps-test $(BUILD)/build.ninja $(WEB_BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target make-icon
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# The page in headless Chromium and in Firefox ESR, against the desktop program's frames,
# screens and report.
test-web: deps-test build web
	tests/platform/web/run-page-test.sh $(WEB_BUILD) $(BUILD)

web-serve: web
	@echo "Almanor is served at http://localhost:$(WEB_PORT)/ (Ctrl+C stops)"
	cd $(WEB_BUILD)/site && python3 -m http.server --bind 127.0.0.1 $(WEB_PORT)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
