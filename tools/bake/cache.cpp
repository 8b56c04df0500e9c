/*
 * Bakes each batch once per fingerprint of its inputs, keeps the result in a cache and copies it
 * into the output folder. BakeCached first compares the fingerprint with the receipt of the last
 * delivery; if they differ or a file is gone, it takes the entry's lock, bakes the entry if it is
 * absent, and delivers it. The receipts also tell KeepOnlyBatches what to remove.
 */
#include "bake/cache.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <glib.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>

#include "bake/folders.h"
#include "base/files.h"

namespace tharn::bake {
namespace {

namespace fs = std::filesystem;

constexpr auto kKeepUnused = std::chrono::days(14);

// Holds off every other bake that wants the same file. The system lifts the lock if this one is
// killed.
class FileLock {
 public:
  // Waits while another process holds the lock. O_CLOEXEC keeps the descriptor out of programs
  // started meanwhile, where it would hold the lock beyond close().
  explicit FileLock(const fs::path& file)
      : descriptor_(open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
    if (descriptor_ < 0 || flock(descriptor_, LOCK_EX) != 0)
      throw std::runtime_error("cannot lock " + file.string());
  }
  FileLock(const FileLock&) = delete;
  ~FileLock() { close(descriptor_); }

 private:
  int descriptor_;
};

// Relative to the folder, in a fixed order.
std::vector<fs::path> FilesBelow(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(folder));
  }
  // The fingerprint depends on the order, and a directory is walked in none in particular.
  std::ranges::sort(files);
  return files;
}

std::string Fingerprint(const std::vector<fs::path>& inputs) {
  std::string everything;
  for (const fs::path& input : inputs) {
    // The zero byte marks where a file ends: without it, "ab" then "c" would give the same text as
    // "a" then "bc".
    if (fs::is_regular_file(input)) everything += Slurp(input) + '\0';
    if (!fs::is_directory(input)) continue;
    for (const fs::path& file : FilesBelow(input))
      everything += file.string() + '\0' + Slurp(input / file) + '\0';
  }
  gchar* digest =
      g_compute_checksum_for_string(G_CHECKSUM_SHA1, everything.data(), gssize(everything.size()));
  std::string fingerprint(digest, 20);
  g_free(digest);
  return fingerprint;
}

// The note that a batch leaves in the output folder: its fingerprint, then one file a line.
struct Receipt {
  std::string fingerprint;
  std::vector<std::string> files;

  static fs::path Folder(const Folders& folders) { return folders.output / ".baked"; }

  // Without a file the fingerprint is empty, which matches no real one, so the batch counts as out
  // of date.
  static Receipt Read(const fs::path& file) {
    Receipt receipt;
    std::ifstream in(file);
    std::getline(in, receipt.fingerprint);
    for (std::string line; std::getline(in, line);) receipt.files.push_back(line);
    return receipt;
  }
};

void Withdraw(const Folders& folders, const fs::path& receiptFile) {
  for (const std::string& file : Receipt::Read(receiptFile).files)
    fs::remove(folders.output / file);
  // Comes last, so that a removal that fails halfway can be repeated from the receipt.
  fs::remove(receiptFile);
}

void Deliver(const Folders& folders, const fs::path& entry, const fs::path& receiptFile,
             std::string receipt) {
  // Clears away files that the batch no longer has. The receipt is written again only after the
  // last copy, so a delivery cut short is not taken for complete.
  Withdraw(folders, receiptFile);
  for (const fs::path& file : FilesBelow(entry)) {
    fs::create_directories((folders.output / file).parent_path());
    fs::copy_file(entry / file, folders.output / file, fs::copy_options::overwrite_existing);
    receipt += '\n' + file.string();
  }
  Spill(receiptFile, receipt + '\n');
}

void ForgetUnused(const fs::path& cache) {
  const auto limit = fs::file_time_type::clock::now() - kKeepUnused;
  std::error_code ignored;  // another bake may be tidying up too
  for (const auto& entry : fs::directory_iterator(cache)) {
    // An entry's time is renewed at each delivery, so its age counts from the last one. A failed
    // query returns the earliest time, which would pass as old, hence the second test.
    if (entry.last_write_time(ignored) < limit && !ignored) fs::remove_all(entry, ignored);
  }
}

}  // namespace

std::string Slurp(const fs::path& file) {
  std::optional<std::string> text = ReadFile(file);
  if (!text) throw std::runtime_error("cannot read " + file.string());
  return std::move(*text);
}

void Spill(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // The flush brings a failed write to light here, where it would go unnoticed on closing.
  if (!(std::ofstream(file, std::ios::binary) << text << std::flush)) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

void BakeCached(const Folders& folders, const std::string& name, std::vector<fs::path> inputs,
                const std::function<void(const fs::path& into)>& bake) {
  // A changed bake may paint different pictures.
  inputs.push_back(folders.Tool());
  const std::string fingerprint = Fingerprint(inputs);
  const fs::path receiptFile = Receipt::Folder(folders) / name;
  const Receipt receipt = Receipt::Read(receiptFile);
  const auto delivered = [&](const std::string& file) { return fs::exists(folders.output / file); };
  if (receipt.fingerprint == fingerprint && std::ranges::all_of(receipt.files, delivered)) return;

  const fs::path cache = folders.packages / "baked";
  const fs::path entry = cache / fmt::format("{}-{}", name, fingerprint);
  fs::create_directories(cache);
  const FileLock lock(entry.string() + ".lock");
  // Checked under the lock: a bake that had to wait finds the entry finished by the other.
  if (!fs::exists(entry)) {
    const auto start = std::chrono::steady_clock::now();
    // An entry gets its name only once it is whole.
    const fs::path draft = entry.string() + ".draft";
    // A bake that was killed or failed may have left a half-filled draft.
    fs::remove_all(draft);
    fs::create_directories(draft);
    bake(draft);
    fs::rename(draft, entry);
    fmt::print("Baked {} in {:.1f} s\n", name,
               std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count());
    ForgetUnused(cache);
  }
  fs::last_write_time(entry, fs::file_time_type::clock::now());
  Deliver(folders, entry, receiptFile, fingerprint);
}

void KeepOnlyBatches(const Folders& folders, const std::vector<std::string>& names) {
  if (!fs::exists(Receipt::Folder(folders))) return;
  // The list is complete before the first removal, so the walk does not run over a folder that is
  // changing.
  for (const fs::path& batch : FilesBelow(Receipt::Folder(folders))) {
    if (std::ranges::count(names, batch.string()) == 0)
      Withdraw(folders, Receipt::Folder(folders) / batch);
  }
}

}  // namespace tharn::bake
