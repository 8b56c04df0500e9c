/*
 * Checks what the platform layer keeps on disk and how it treats the user's system. The storage
 * tests work in a scratch folder and open the same file twice, or read it directly, to see what
 * truly reached the disk. The device tests replace the browser with a recorder or call plain
 * functions with locale data, so they don't depend on the machine's own settings.
 */
#include <gtest/gtest.h>

#include "base/files.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/device.h"
#include "engine/platform/profile.h"
#include "support/scratch_folder.h"

namespace tharn {
namespace {

namespace fs = std::filesystem;

TEST(Preferences, EachChangeIsOnDiskAtOnce) {
  const ScratchFolder folder;
  Preferences first(folder.path / "p.json");
  first.SetString("language", "12");
  first.SetInt("shortcut0", 323);
  first.SetInt("gone", 1);
  first.Delete("gone");

  // The first object is still alive here, so the values cannot have been written by its
  // destructor.
  const Preferences second(folder.path / "p.json");
  EXPECT_EQ(second.GetString("language"), "12");
  // A stored string is not converted, even when it reads as a number: the fallback comes back.
  EXPECT_EQ(second.GetInt("language", -1), -1);
  EXPECT_EQ(second.GetInt("shortcut0"), 323);
  EXPECT_FALSE(second.Has("gone"));
}

TEST(Preferences, ADamagedFileIsSetAside) {
  const ScratchFolder folder;
  // JSON that breaks off in the middle. Its bytes must survive under another name, while the
  // original name becomes usable again.
  WriteFileAtomically(folder.path / "p.json", R"({"language":"fre)");
  Preferences preferences(folder.path / "p.json");
  preferences.SetInt("fresh", 1);
  EXPECT_EQ(ReadFile(folder.path / "p.json.damaged"), R"({"language":"fre)");
  EXPECT_EQ(Preferences(folder.path / "p.json").GetInt("fresh"), 1);
}

TEST(CredentialStore, WithoutASecretServiceOnlyTheOwnerCanReadIt) {
  const ScratchFolder folder;
  const fs::path file = folder.path / "c.json";
  // The temporary is gone by the end of the line, so the next store has just the file to read
  // from. Keyring::Never keeps the test away from the keyring of whoever runs it.
  CredentialStore(file, CredentialStore::Keyring::Never).Set("Password", "digest");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  CredentialStore store(file, CredentialStore::Keyring::Never);
  EXPECT_EQ(store.Get("Password"), "digest");
  store.Delete("Password");
  EXPECT_EQ(ReadFile(file), "{}");
}

TEST(Profile, IsHeldByOneGameAndMustBeWritable) {
  const ScratchFolder folder;
  {
    const Profile first(folder.path / "new");
    // The folder did not exist before the first profile made it. While that one lives a second is
    // refused, and the end of the block releases the hold.
    EXPECT_THROW(Profile(folder.path / "new"), std::runtime_error);
  }
  EXPECT_NO_THROW(Profile(folder.path / "new"));
  // The path runs through lock, which is a file inside the profile, so no folder can be made below
  // it.
  EXPECT_THROW(Profile(folder.path / "new/lock/below-a-file"), std::runtime_error);
}

TEST(Device, OpensOnlyWebAndMailLinks) {
  std::vector<std::string> opened;
  const Device device{.browser = [&](const std::string& url) { opened.push_back(url); }};
  // Three strings that must not reach the browser: a file link, something that reads like a
  // command-line option, and nothing at all. The last one must arrive unchanged, with its space.
  for (const char* url : {"file:///etc/passwd", "--help", "", "https://example.com/a b"}) {
    device.OpenLink(url);
  }
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/a b"});
}

TEST(Device, TellsTheLanguageOfALocale) {
  // Covers an encoding suffix, a hyphen in place of the underscore, and Chinese, where the region
  // picks the script. The C locale counts as English, while an unlisted language and an empty
  // locale are Unknown.
  for (const auto& [locale, language] : {std::pair{"pt_BR.UTF-8", "Portuguese"},
                                         {"zh_TW.UTF-8", "ChineseTraditional"},
                                         {"zh_CN", "ChineseSimplified"},
                                         {"de-AT", "German"},
                                         {"C.UTF-8", "English"},
                                         {"sv_SE", "Unknown"},
                                         {"", "Unknown"}}) {
    EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
  }
}

TEST(Device, TakesTheDigitGroupingOfALocale) {
  // The groups follow C's lconv: each byte is a group size counted from the right, and the last
  // one repeats. So 3 then 2 turns 123456789 into 12,34,56,789, and 0x7F (CHAR_MAX) ends the
  // grouping, leaving 1234 whole. A no-break space comes out as an apostrophe, and no groups means
  // no separators.
  const struct {
    std::string_view separator, groups;
    int64_t value;
    const char* text;
  } cases[] = {
      {",", "\3\3", 1234567, "1,234,567"},      {".", "\3", 1234567, "1.234.567"},
      {",", "\3\2", 123456789, "12,34,56,789"}, {"\u00A0", "\3", -1234567, "-1'234'567"},
      {" ", "\3\x7F", 1234567, "1234 567"},     {"", "", 1234567, "1234567"},
  };
  for (const auto& [separator, groups, value, text] : cases) {
    EXPECT_EQ(WithThousands(value, GroupingOfLocale(separator, groups)), text) << value;
  }
}

}  // namespace
}  // namespace tharn
