// Spreads independent pieces of work over the processor's cores.
#pragma once

#include <atomic>
#include <cstddef>
#include <future>
#include <thread>
#include <vector>

namespace tharn::bake {

// Calls `work(index)` for every index below `count`, and passes on an exception that one of them throws.
template <class Work>
void ParallelFor(size_t count, const Work& work) {
  std::atomic<size_t> next = 0;
  const auto worker = [&] {
    for (size_t index = next++; index < count; index = next++) work(index);
  };
  std::vector<std::future<void>> helpers;
  while (helpers.size() + 1 < std::min<size_t>(count, std::thread::hardware_concurrency())) {
    helpers.push_back(std::async(std::launch::async, worker));
  }
  worker();
  for (auto& helper : helpers) helper.get();
}

}  // namespace tharn::bake
