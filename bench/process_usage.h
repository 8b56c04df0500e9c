// What this process takes of the machine, as the kernel counts it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tharn {

// Mesa's software GL driver: its libraries, and the names of its threads.
constexpr std::initializer_list<std::string_view> kSoftwareGlLibraries = {"libLLVM", "/dri/",
                                                                          "libgallium"};
constexpr std::initializer_list<std::string_view> kSoftwareGlThreads = {"llvmpipe"};

// The resident bytes of this process, leaving out the mappings of any file whose path holds one of
// `skipped`: the libraries of a software GL driver, say, which a graphics card would not need.
inline double ResidentBytesBesides(std::initializer_list<std::string_view> skipped) {
  std::ifstream maps("/proc/self/smaps");
  double bytes = 0;
  bool counted = true;
  for (std::string line; std::getline(maps, line);) {
    if (line.starts_with("Rss:")) {
      if (counted) bytes += 1024 * std::stod(line.substr(4));
    } else if (!line.empty() && line.find(':') > line.find(' ')) {
      // A mapping's heading: its addresses, rights, offset, device, inode and path.
      counted = true;
      for (std::string_view part : skipped) counted = counted && line.find(part) == line.npos;
    }
  }
  return bytes;
}

// The bytes that process `pid` holds as its own, resident and shared with no other process. A
// process forked from another shares the other's pages until it writes to them, and then has its
// own copy, which this counts, where its resident bytes would not grow.
inline double PrivateBytesOf(pid_t pid) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  double bytes = 0;
  for (std::string line; std::getline(rollup, line);) {
    for (const std::string_view field : {"Private_Clean:", "Private_Dirty:"}) {
      if (line.starts_with(field)) bytes += 1024 * std::stod(line.substr(field.size()));
    }
  }
  return bytes;
}

// The processor seconds of this process's threads so far, but for those whose name begins with one
// of `skipped`: the workers of a software GL driver, say.
inline double CpuSecondsBesides(std::initializer_list<std::string_view> skipped) {
  double ticks = 0;
  for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(thread.path() / "comm"), name);
    bool counted = true;
    for (std::string_view part : skipped) counted = counted && !name.starts_with(part);
    if (!counted) continue;
    // The name in parentheses may hold spaces; the fields after it do not.
    std::string stat;
    std::getline(std::ifstream(thread.path() / "stat"), stat);
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::vector<std::string> field{std::istream_iterator<std::string>(fields), {}};
    // utime and stime, the 12th and 13th fields after the name.
    if (field.size() > 12) ticks += std::stod(field[11]) + std::stod(field[12]);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace tharn
