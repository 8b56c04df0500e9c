/*
 * Fills and writes records through a table of their fields. The constructor pairs the listed names
 * with member addresses and stores offsets, so one layout serves other objects of the same type.
 * Read and Write walk that table and hand each field to the functions of its FieldType.
 */
#include "base/record.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/maths.h"
#include "base/strings.h"

namespace tharn {

bool ReadJson(const Json& json, bool& value) {
  if (json.text == "true" || json.text == "false") {
    value = json.text == "true";
    return true;
  }
  value = json.Bool(value);
  return json.AsNumber().has_value();
}

bool ReadJson(const Json& json, int& value) {
  value = json.Int(value);
  return json.AsNumber().has_value();
}

bool ReadJson(const Json& json, int64_t& value) {
  constexpr double kLargest = 9e18;
  const std::optional<double> number = json.AsNumber();
  // Converting a double beyond the range of int64_t is undefined, so it is clamped first: 1e19
  // becomes 9000000000000000000.
  if (number) value = static_cast<int64_t>(Clamp(*number, -kLargest, kLargest));
  return number.has_value();
}

bool ReadJson(const Json& json, float& value) {
  value = json.Float(value);
  return json.AsNumber().has_value();
}

bool ReadJson(const Json& json, double& value) {
  value = json.AsNumber().value_or(value);
  return json.AsNumber().has_value();
}

bool ReadJson(const Json& json, std::string& value) {
  value = json.Text();
  return !json.IsArray() && !json.IsObject();
}

RecordLayout::RecordLayout(const void* record, std::string_view names,
                           std::initializer_list<Member> members) {
  for (const Member& member : members) {
    // Names and members run in step: "id, delete_" gives "id", then "delete". The stored names are
    // views into that text, which must outlive the layout.
    const size_t comma = std::min(names.find(','), names.size());
    std::string_view name = Trim(names.substr(0, comma));
    if (name.ends_with('_')) name.remove_suffix(1);
    names.remove_prefix(std::min(comma + 1, names.size()));
    const ptrdiff_t offset =
        static_cast<const char*>(member.address) - static_cast<const char*>(record);
    // Field names are identifiers, which JSON takes without escapes.
    fields_.push_back({name, offset, member.type, fmt::format("\"{}\":", name)});
  }
}

const RecordLayout::Field* RecordLayout::Find(std::string_view name) const {
  const auto found = std::ranges::find(fields_, name, &Field::name);
  return found == fields_.end() ? nullptr : &*found;
}

bool RecordLayout::Read(const Json& json, void* record) const {
  if (!json.IsObject()) return false;
  // Keys nearly always come in the record's own order, so each search starts after the last find.
  auto next = fields_.begin();
  for (const Json& member : json) {
    const auto ahead = std::ranges::find(next, fields_.end(), member.key, &Field::name);
    // A key out of order is looked up from the start and leaves `next` alone, as `a` does after
    // `c` in a record of a, b, c.
    const Field* field = ahead != fields_.end() ? &*ahead : Find(member.key);
    if (ahead != fields_.end()) next = ahead + 1;
    // A member that does not fit ends the read, but fields read before it keep their new values.
    if (field && !member.IsNull() && !field->type->read(member, field->In(record))) return false;
  }
  return true;
}

void RecordLayout::Write(JsonWriter& out, const void* record, const void* blank) const {
  out.BeginObject();
  for (const Field& field : fields_) {
    // Nested records never count as the same, so they are written even when nothing in them
    // differs.
    if (blank && field.type->isSame(field.In(record), field.In(blank))) continue;
    field.type->write(out.Raw(field.key, false), field.In(record),
                      blank ? Defaults::Omit : Defaults::Write);
  }
  out.EndObject();
}

}  // namespace tharn
