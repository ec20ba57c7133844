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

.PHONY: all deps build build-asan run run-window test test-normal test-asan test-fuzz fuzz-targets fuzz-long clean maps \
  maps-preview web web-serve test-web

all: build

deps:
	@./scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALMANOR_WERROR=ON

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DALMANOR_SANITIZE=ON -DALMANOR_WERROR=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

run: build
	cd maps && ../$(BUILD)/almanor

run-window: build
	cd maps && ALMANOR_DISPLAY=window ../$(BUILD)/almanor

# Under PREFIX (DESTDIR honoured): the program, its maps, manual page, desktop entry, icons,
# AppStream data and documents. uninstall removes exactly what install puts there.
PREFIX ?= /usr/local
.PHONY: install uninstall deb

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall: build
	DESTDIR="$(DESTDIR)" packaging/uninstall.sh $(BUILD) "$(PREFIX)"

# $(BUILD)/almanor_VERSION_ARCH.deb, the same files under /usr.
deb: build
	cd $(BUILD) && cpack -G DEB

test: test-normal test-asan test-fuzz test-web

test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=abort_on_error=0:halt_on_error=1:detect_leaks=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The picture and key decoder fuzzers, built with clang; a short fixed run of each from
# its seeds. `make fuzz-long` runs both at once for FUZZ_SECONDS with FUZZ_JOBS jobs each.
$(FUZZ_BUILD)/build.ninja: | deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DALMANOR_FUZZ=ON "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"

fuzz-targets: deps $(FUZZ_BUILD)/build.ninja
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

# The state maps, from the us-atlas boundary data (fetched with npm), and a contact sheet.
maps: build
	tools/mapgen/rebuild-maps.sh $(BUILD)

maps-preview: build
	tools/mapgen/preview-maps.sh $(BUILD)

# The web page: a static site in $(WEB_BUILD)/site/ (the page, its script, almanor.js and
# almanor.wasm, the maps, icons, manifest and service worker), built with Debian's
# emscripten; the icons are drawn by the native build's make-icon.
# The build-time tools run in node, plainly (emcmake would add a flag newer nodes refuse).
$(WEB_BUILD)/build.ninja: | deps
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DALMANOR_WERROR=ON \
	  -DCMAKE_CROSSCOMPILING_EMULATOR=$(shell command -v node) -DALMANOR_MAKE_ICON=$(CURDIR)/$(BUILD)/make-icon

web: deps $(BUILD)/build.ninja $(WEB_BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target make-icon
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# The page in headless Chromium and in Firefox ESR, against the desktop program's frames,
# screens and report.
test-web: build web
	tests/platform/web/run-page-test.sh $(WEB_BUILD) $(BUILD)

web-serve: web
	@echo "Almanor is served at http://localhost:$(WEB_PORT)/ (Ctrl+C stops)"
	cd $(WEB_BUILD)/site && python3 -m http.server --bind 127.0.0.1 $(WEB_PORT)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
