// The player's settings: strings and integers by key. Secrets belong in CredentialStore instead.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace tharn {

class Preferences {
 public:
  // Kept in memory only.
  Preferences() = default;
  // Every change is saved at once. A damaged file is set aside with a warning.
  explicit Preferences(std::filesystem::path file);

  bool Has(std::string_view key) const { return values_.contains(key); }
  // A key of the other type counts as absent.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
  void SetInt(std::string_view key, int value) { Set(key, value); }
  void Delete(std::string_view key);

 private:
  using Value = std::variant<int, std::string>;

  void Set(std::string_view key, Value value);
  void Save() const;

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace tharn
