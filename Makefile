# A thin front to the CMake presets. Options for the game: make run ARGS="--size 1600x900"

PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
BIN := build/release/bin

.PHONY: all run test sanitize tour bench format install clean setup

all: build/release/build.ninja
	@cmake --build --preset release

run: build/release/build.ninja
	@cmake --build --preset release --target tharn
	@$(BIN)/tharn $(ARGS)

test: all
	@ctest --preset release -j $(JOBS)

sanitize: build/sanitize/build.ninja
	@cmake --build --preset sanitize
	@ctest --preset sanitize -j $(JOBS)

tour: all
	@$(BIN)/tharn-tour --out build/tour $(ARGS)
	@$(BIN)/tharn-bake --sheets build/tour/art

bench: all
	@cmake --build --preset release --target benchmarks
	@tools/bench.sh $(BIN)

format: setup
	@find src tests tools bench -name '*.cpp' -o -name '*.h' | xargs clang-format-19 -i

install: all
	@cmake --install build/release --prefix $(PREFIX)

clean:
	rm -rf build

setup:
	@tools/setup.sh

build/%/build.ninja: | setup
	@cmake --preset $*
