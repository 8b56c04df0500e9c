// Fuzzes the room protocol's decoders and the service behind them:
//   cmake --build --preset release --target rooms_fuzzer
//   mkdir -p build/corpus && build/release/bin/rooms_fuzzer build/corpus tests/fuzz/rooms_corpus
// Put each finding in tests/fuzz/rooms_corpus, where the tests replay it.

#include "rooms/fuzz_case.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tharn::rooms::RunFuzzCase({data, size});
  return 0;
}
