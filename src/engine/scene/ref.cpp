#include "engine/scene/ref.h"

#include <string>

namespace tharn {

void ThrowDeadRef(const char* where) {
  // The compiler ends a template's signature with "[T = Type]", the only part of interest.
  const std::string signature = where;
  const size_t type = signature.rfind('[');
  throw DeadRefError("used an empty or dead Ref " +
                     signature.substr(type == signature.npos ? 0 : type));
}

}  // namespace tharn
