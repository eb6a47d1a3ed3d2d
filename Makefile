# A thin layer over the CMake presets (CMakePresets.json). Every target first installs what is
# missing (scripts/setup), so that each works on a fresh Debian 12.
#
#   make run               build the sample application and show it (a screenshot without a display)
#   make test              native tests (sanitizers) and 64-bit Windows tests, one summary
#   make test32            32-bit Windows tests
#   make test-one T=NAME   one test by its ctest name, shown in full
#   make shot P=prog.exe   a screenshot of any Windows program
#   make bench             each figure beside its baseline, one table
#   make lint              clang-format, clang-tidy, and the include order of the folders
#   make install PREFIX=dir

SHELL := bash
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# One compiler cache for all checkouts: paths below the tree are hashed relative to it, and the
# precompiled headers are cacheable.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: setup run test test32 test-one shot bench lint install clean

setup:
	@scripts/setup

# build-PRESET [TARGET...]: configure once, then build.
define build
	@[[ -f build/$(1)/build.ninja ]] || cmake --preset $(1) >/dev/null
	cmake --build build/$(1) -j $(JOBS) $(if $(2),--target $(2))
endef

run: setup
	@[[ -f build/win64/build.ninja ]] || cmake --preset win64 >/dev/null
	@scripts/run-sample

test: setup
	$(call build,native)
	$(call build,win64)
	@scripts/ctest-all native win64

test32: setup
	$(call build,win32)
	@scripts/ctest-all win32

test-one: setup
	@[[ -n "$(T)" ]] || { echo "make test-one T=TestName"; exit 2; }
	@scripts/test-one "$(T)"

shot: setup
	@[[ -n "$(P)" ]] || { echo "make shot P=program.exe [OUT=file.png]"; exit 2; }
	@scripts/shot "$(P)" $(OUT)

bench: setup
	$(call build,bench)
	$(call build,win64,velmora_bench_programs)
	@scripts/bench build/bench build/win64

lint: setup
	@[[ -f build/native/build.ninja ]] || cmake --preset native >/dev/null
	@[[ -f build/win64/build.ninja ]] || cmake --preset win64 >/dev/null
	@scripts/lint

install: setup
	$(call build,win64)
	cmake --install build/win64 --prefix "$(PREFIX)"

clean:
	rm -rf build
