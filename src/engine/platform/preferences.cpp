/*
 * Keeps settings in a sorted map that mirrors a flat JSON file. The constructor fills the map, the
 * getters answer from it, and Set and Delete rewrite the whole file when the map has really
 * changed. An empty path turns saving off.
 */
#include "engine/platform/preferences.h"

#include "base/files.h"
#include "base/json.h"
#include "base/log.h"

namespace tharn {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
  const std::optional<std::string> text = ReadFile(file_);
  if (!text) return;
  const std::optional<Json> json = Json::Parse(*text);
  if (!json || !json->IsObject()) {
    const std::string aside = file_.string() + ".damaged";
    Log::Warning("{} is damaged; it is set aside as {}", file_.string(), aside);
    std::error_code ignored;
    // Moving the file away keeps the next Save from overwriting what could still be rescued by
    // hand. A failed rename is ignored, and the settings start out empty either way.
    std::filesystem::rename(file_, aside, ignored);
    return;
  }
  for (const Json& member : *json) {
    values_[member.key] = member.kind == Json::Kind::Number ? Value(member.Int()) : member.Text();
  }
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  const auto found = values_.find(key);
  const auto* text = found == values_.end() ? nullptr : std::get_if<std::string>(&found->second);
  return text ? *text : std::string(fallback);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  const auto found = values_.find(key);
  const int* number = found == values_.end() ? nullptr : std::get_if<int>(&found->second);
  return number ? *number : fallback;
}

void Preferences::Set(std::string_view key, Value value) {
  const auto [entry, isNew] = values_.try_emplace(std::string(key));
  // A new entry starts as the integer 0, so without `isNew` a first SetInt of 0 would look
  // unchanged and never reach the file.
  if (!isNew && entry->second == value) return;
  entry->second = std::move(value);
  Save();
}

void Preferences::Delete(std::string_view key) {
  if (values_.erase(std::string(key)) > 0) Save();
}

void Preferences::Save() const {
  if (file_.empty()) return;
  JsonWriter out;
  out.BeginObject();
  for (const auto& [key, value] : values_) {
    std::visit([&](const auto& held) { out.Key(key).Value(held); }, value);
  }
  try {
    WriteFileAtomically(file_, out.EndObject().Take());
  } catch (const std::system_error& error) {
    Log::Warning("Settings were not saved: {}", error.what());
  }
}

}  // namespace tharn
