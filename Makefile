# Front door: every target installs what is missing, configures and builds first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps build run test sanitize bench clean

deps:
	@bash tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/nemra

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DNEMRA_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ctest --test-dir build-asan --output-on-failure -j $(JOBS)

.PHONY: fuzz-build fuzz-smoke fuzz fuzz-reader memcheck
FUZZ_RUNS ?= 20000
FUZZ_READER_RUNS ?= 500000
FUZZ_SHEET_RUNS ?= 200000
FUZZ_SECONDS ?= 600
FUZZ_ENV = ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The fuzz targets, with clang, libFuzzer and both sanitizers, in their own folder: the upload
# against any library answers, and the signature file reader and the valve sheet reader on any
# bytes.
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEMRA_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS) --target nemra_fuzz nemra_fuzz_reader nemra_fuzz_valve_sheet

# Bounded, repeatable runs of each, from the corpora kept in tests/fuzz.
fuzz-smoke: fuzz-build
	rm -rf build-fuzz/smoke build-fuzz/reader-smoke build-fuzz/sheet-smoke
	mkdir -p build-fuzz/smoke build-fuzz/reader-smoke build-fuzz/sheet-smoke
	$(FUZZ_ENV) build-fuzz/bin/nemra_fuzz -seed=1 -runs=$(FUZZ_RUNS) -artifact_prefix=build-fuzz/ \
		build-fuzz/smoke tests/fuzz/corpus
	$(FUZZ_ENV) build-fuzz/bin/nemra_fuzz_reader -seed=1 -runs=$(FUZZ_READER_RUNS) \
		-max_len=16384 -artifact_prefix=build-fuzz/reader- build-fuzz/reader-smoke \
		tests/fuzz/reader-corpus
	$(FUZZ_ENV) build-fuzz/bin/nemra_fuzz_valve_sheet -seed=1 -runs=$(FUZZ_SHEET_RUNS) \
		-max_len=4096 -artifact_prefix=build-fuzz/sheet- build-fuzz/sheet-smoke \
		tests/fuzz/valve-sheet-corpus

# A longer run; what it finds stays in build-fuzz/corpus for the next one.
fuzz: fuzz-build
	mkdir -p build-fuzz/corpus
	$(FUZZ_ENV) build-fuzz/bin/nemra_fuzz -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build-fuzz/ \
		build-fuzz/corpus tests/fuzz/corpus

# The same for the reader, keeping what it finds in build-fuzz/reader-corpus.
fuzz-reader: fuzz-build
	mkdir -p build-fuzz/reader-corpus
	$(FUZZ_ENV) build-fuzz/bin/nemra_fuzz_reader -max_total_time=$(FUZZ_SECONDS) -max_len=16384 \
		-artifact_prefix=build-fuzz/reader- build-fuzz/reader-corpus tests/fuzz/reader-corpus

# valgrind over a whole headless upload of every device of the built-in bus, then over a
# round of nemra-cli on it.
memcheck: build
	valgrind --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
		$(BUILD)/bin/headless_upload $(BUILD)/memcheck
	rm -rf $(BUILD)/memcheck-round && mkdir -p $(BUILD)/memcheck-round
	valgrind --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
		$(BUILD)/bin/nemra-cli upload --all $(BUILD)/memcheck-round --yes --incomplete

# Upload time and memory against the stand-in library; figures in the README.
bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DNEMRA_BUILD_BENCH=ON -DNEMRA_BUILD_TESTS=OFF
	cmake --build build-bench -j $(JOBS) --target bench_upload bench_memory bench_analysis bench_viewer bench_history
	QT_QPA_PLATFORM=offscreen build-bench/bin/bench_upload
	QT_QPA_PLATFORM=offscreen build-bench/bin/bench_memory
	build-bench/bin/bench_analysis
	QT_QPA_PLATFORM=offscreen build-bench/bin/bench_viewer
	build-bench/bin/bench_history

.PHONY: windows windows32 windows-test
WINDOWS_BUILD ?= build-windows
WINDOWS32_BUILD ?= build-windows32
# One wine prefix for every Windows test of a run (build-wine/ unless WINEPREFIX names one).

# Windows x64 and 32-bit Windows, cross-built with mingw-w64; the Qt programs stay on Linux.
windows: deps
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-x86_64.cmake
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

windows32: deps
	cmake -S . -B $(WINDOWS32_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-i686.cmake
	cmake --build $(WINDOWS32_BUILD) -j $(JOBS)

# Both builds' suites under wine, on one virtual display: windows need one.
windows-test: windows windows32
	xvfb-run -a -s '-screen 0 1024x768x24' tools/windows-test.sh $(JOBS) \
		$(WINDOWS_BUILD) $(WINDOWS32_BUILD)

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-bench build-package dist $(WINDOWS_BUILD) \
		$(WINDOWS32_BUILD) $(WINDOWS_PACKAGE_BUILD) build-wine build-wine.lock

# Packages land in dist/. Each kind has its own rule; package builds them all.
.PHONY: package package-deb package-windows
PACKAGES = package-deb package-windows
package: $(PACKAGES)

# The Debian package from a Release build with Debian's hardening flags; lintian dist/*.deb
# checks it.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package-deb: deps
	cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DNEMRA_BUILD_TESTS=OFF \
		-DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" \
		-DCMAKE_SHARED_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)"
	cmake --build build-package -j $(JOBS)
	cd build-package && cpack -G DEB -B $(CURDIR)/build-package/cpack
	mkdir -p dist
	cp build-package/cpack/*.deb dist/

# The Windows x64 zip and installer (CPack's NSIS generator) from a Release cross build. The zip
# keeps the stand-in in simulated-bus/ with its own copy of the programs; in the installer that
# part is offered, off by default.
WINDOWS_PACKAGE_BUILD = build-package-windows
package-windows: deps
	cmake -S . -B $(WINDOWS_PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DNEMRA_BUILD_TESTS=OFF \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-x86_64.cmake
	cmake --build $(WINDOWS_PACKAGE_BUILD) -j $(JOBS)
	cd $(WINDOWS_PACKAGE_BUILD) && cpack -G ZIP -B $(CURDIR)/$(WINDOWS_PACKAGE_BUILD)/cpack
	cd $(WINDOWS_PACKAGE_BUILD) && cpack -G NSIS -B $(CURDIR)/$(WINDOWS_PACKAGE_BUILD)/cpack
	mkdir -p dist
	cp $(WINDOWS_PACKAGE_BUILD)/cpack/nemra-*-win64.zip dist/
	for f in $(WINDOWS_PACKAGE_BUILD)/cpack/nemra-*-win64.exe; do \
		cp "$$f" "dist/$$(basename "$${f%.exe}")-setup.exe"; done
