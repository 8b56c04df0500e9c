/*
 * Finds the data folder from the running program's path, and reads or replaces whole files through
 * C streams that close themselves on leaving scope.
 */
#include "base/files.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <system_error>

namespace tharn {
namespace {

using OpenFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

}  // namespace

// A program at /opt/tharn/bin/tharn gets /opt/tharn/share/tharn.
std::filesystem::path DataDirectory() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
         "share/tharn";
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  const OpenFile input(std::fopen(file.c_str(), "rbe"), std::fclose);
  if (!input) return std::nullopt;
  std::string content;
  char block[1 << 16];
  while (const size_t count = std::fread(block, 1, sizeof block, input.get())) {
    content.append(block, count);
  }
  // fread returns 0 at the end and on an error alike, so partial content is told apart here.
  if (std::ferror(input.get())) return std::nullopt;
  return content;
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
  // In the same folder as the target, because rename is atomic only within one file system.
  std::string draft = file.string() + ".XXXXXX";
  const int descriptor = mkstemp(draft.data());
  const OpenFile output(descriptor < 0 ? nullptr : fdopen(descriptor, "wb"), std::fclose);
  // The content must reach the disk before the rename, or a crash could leave the name on
  // incomplete data.
  if (output && std::fwrite(content.data(), 1, content.size(), output.get()) == content.size() &&
      std::fflush(output.get()) == 0 && fsync(descriptor) == 0 &&
      std::rename(draft.c_str(), file.c_str()) == 0) {
    return;
  }
  // Saved first, since remove may change errno.
  const int error = errno;
  if (descriptor >= 0) std::remove(draft.c_str());
  throw std::system_error(error, std::generic_category(), "cannot write " + file.string());
}

}  // namespace tharn
