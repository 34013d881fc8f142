# The two commands: `make demo` and `make test`. Each installs what it is missing first: make demo
# only what the Linux build and the demo need, make test the rest (scripts/bootstrap.sh).
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: demo test bootstrap bootstrap-demo linux asan tsan windows fuzz package clean

bootstrap:
	@scripts/bootstrap.sh test

bootstrap-demo:
	@scripts/bootstrap.sh demo

linux:
	cmake -S . -B build/linux $(CMAKE_FLAGS)
	cmake --build build/linux -j $(JOBS)

asan:
	cmake -S . -B build/asan $(CMAKE_FLAGS) -DZR_SANITIZE=ON
	cmake --build build/asan -j $(JOBS)

# ThreadSanitizer slows everything down several times: only the suites that drive the journal's
# writer thread are built, and ctest runs them as one test (scripts/tsan-test.sh).
TSAN_TARGETS = scenario_tests slow_journal_tests crash_tests crash_child
tsan:
	cmake -S . -B build/tsan $(CMAKE_FLAGS) -DZR_SANITIZE_THREAD=ON
	cmake --build build/tsan -j $(JOBS) --target $(TSAN_TARGETS)

windows:
	cmake -S . -B build/windows $(CMAKE_FLAGS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
	cmake --build build/windows -j $(JOBS)

fuzz:
	cmake -S fuzz -B build/fuzz $(CMAKE_FLAGS) -DCMAKE_CXX_COMPILER=clang++
	cmake --build build/fuzz -j $(JOBS)

demo: bootstrap-demo linux
	build/linux/tools/zr_demo build/demo

# Under heavy load wine now and then fails to start a child program at all (exit -1 within
# milliseconds, the suite passing on rerun): a failed wine suite gets one more run.
test: bootstrap linux asan tsan windows fuzz package
	ctest --test-dir build/linux --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build/asan --output-on-failure -j $(JOBS)
	ctest --test-dir build/tsan --output-on-failure -R '^tsan_'
	ctest --test-dir build/windows --output-on-failure -j $(JOBS) --repeat until-pass:2
	ctest --test-dir build/fuzz --output-on-failure -j $(JOBS)

# The release zip build/package/ZephraneRecorder-<version>.zip (cmake/Package.cmake says what is
# in it), with the binaries' debug information in build/package/debug/.
package: linux windows
	cmake -DLINUX_BUILD=build/linux -DWINDOWS_BUILD=build/windows -DOUT=build/package -P cmake/Package.cmake

clean:
	rm -rf build
