// The order in which a reader of one of the game's languages expects a list of words: "Éclair"
// among the E, "Şimşek" after "Sis" in Turkish. Byte order puts every accented initial last.
#pragma once

#include <memory>
#include <string_view>

struct UCollator;

namespace tharn {

class Collation {
 public:
  // A language id, as in language.h. One that has no rules of its own gets the common ones.
  explicit Collation(std::string_view language);
  ~Collation();
  Collation(Collation&&) noexcept;
  Collation& operator=(Collation&&) noexcept;

  // Whether `a` comes before `b`; for sorting.
  bool operator()(std::string_view a, std::string_view b) const;

 private:
  struct Close {
    void operator()(UCollator* collator) const;
  };
  std::unique_ptr<UCollator, Close> collator_;  // none when the rules could not be had: byte order
};

}  // namespace tharn
