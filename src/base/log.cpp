/*
 * Formats each message once, then, under a single mutex, gives the line to an spdlog logger and to
 * the registered listeners. The logger passes everything on, and each sink drops what lies below
 * its own level. The sinks are spdlog's unlocked kind, so writing through them relies on that
 * mutex.
 */
#include "base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>
#include <vector>

namespace tharn::Log {
namespace {

constexpr size_t kMaxFileBytes = 4 << 20;
constexpr char kPattern[] = "%H:%M:%S.%e %^%l%$ %v";

// The table is indexed by Level's value, so both must keep the same order.
spdlog::level::level_enum ToSpdlog(Level level) {
  constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::debug, spdlog::level::info,
                                                   spdlog::level::warn, spdlog::level::err};
  return kLevels[static_cast<int>(level)];
}

// The log belongs to the process, not to a world: the server's threads write to it too.
struct Outputs {
  Outputs() {
    logger.set_level(spdlog::level::debug);
    logger.flush_on(spdlog::level::info);
    terminal->set_level(spdlog::level::warn);
    terminal->set_pattern(kPattern);
  }

  std::mutex mutex;
  // Declared before the logger, whose initializer uses it.
  spdlog::sink_ptr terminal = std::make_shared<spdlog::sinks::stderr_color_sink_st>();
  spdlog::logger logger{"tharn", terminal};
  std::vector<const Listener*> listeners;
};

// Built on first use, which C++ makes thread-safe.
Outputs& TheOutputs() {
  static Outputs outputs;
  return outputs;
}

}  // namespace

void ShowFrom(Level level) { TheOutputs().terminal->set_level(ToSpdlog(level)); }

void AlsoToFile(const std::filesystem::path& file) {
  // One older file is kept beside the current one, so about 8 MiB in all.
  auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(file, kMaxFileBytes, 1);
  sink->set_level(spdlog::level::info);
  const std::lock_guard lock(TheOutputs().mutex);
  TheOutputs().logger.sinks().push_back(std::move(sink));
}

Listener::Listener(std::function<void(Level, std::string_view)> hear) : hear(std::move(hear)) {
  const std::lock_guard lock(TheOutputs().mutex);
  TheOutputs().listeners.push_back(this);
}

// Waits for a Write in progress, so hear is not called once the lock is gained.
Listener::~Listener() {
  const std::lock_guard lock(TheOutputs().mutex);
  std::erase(TheOutputs().listeners, this);
}

void Write(Level level, fmt::string_view format, fmt::format_args args) {
  const std::string line = fmt::vformat(format, args);
  Outputs& outputs = TheOutputs();
  const std::lock_guard lock(outputs.mutex);
  outputs.logger.log(ToSpdlog(level), spdlog::string_view_t(line));
  // The mutex is held and is not recursive, so hear must not log, nor create or destroy a
  // Listener.
  for (const Listener* listener : outputs.listeners) listener->hear(level, line);
}

}  // namespace tharn::Log
