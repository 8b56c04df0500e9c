// What a component inherits to take remote calls or to stream its state through the View on its object, or above it.
//
//   class Door : public Component, public rooms::Networked { ... };
//
//   void Door::DeclareCalls(rooms::CallTable& calls) const {
//     calls.Add<&Door::SetOpen>("SetOpen", rooms::From::Master);
//     calls.Add<&Door::Knock>("Knock", rooms::From::Anyone);
//   }
//   void Door::Stream(rooms::StateStream& stream) { stream(angle, locked); }
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "rooms/protocol/value.h"

namespace tharn::rooms {

class CallTable;
class StateStream;

class Networked {
 public:
  // Asked once for each class. An override starts by calling its base's, so that those calls reach it too.
  virtual void DeclareCalls(CallTable& /*calls*/) const {}
  // Writes the fields on the owner and reads them on the copies. Returning early does neither.
  virtual void Stream(StateStream& /*stream*/) {}

 protected:
  ~Networked() = default;
};

// Who may send a call. The master owns scene views and room objects.
enum class From { Anyone, Owner, Master };

// How a handler's parameters travel: as bool, int, float, double, std::string, Vec2 or Vec3.
template <class Method>
struct Handler {
  static_assert(sizeof(Method) == 0, "a remote call's handler is a non-const method that returns void");
};
template <class Class, class... Parameters>
struct Handler<void (Class::*)(Parameters...)> {
  template <class Parameter>
  using Carried = std::conditional_t<std::is_same_v<std::decay_t<Parameter>, std::string_view>, std::string,
                                     std::decay_t<Parameter>>;

  static Values Pack(Carried<Parameters>... arguments) {
    return {Value(std::in_place_type<Carried<Parameters>>, std::move(arguments))...};
  }

  // False, without calling, unless the arguments are exactly of the parameters' types.
  template <auto Method>
  static bool Invoke(Networked& receiver, const Values& arguments) {
    return [&]<size_t... Index>(std::index_sequence<Index...>) {
      if (arguments.size() != sizeof...(Parameters) ||
          !(std::holds_alternative<Carried<Parameters>>(arguments[Index]) && ...)) {
        return false;
      }
      (static_cast<Class&>(receiver).*Method)(std::get<Carried<Parameters>>(arguments[Index])...);
      return true;
    }(std::index_sequence_for<Parameters...>{});
  }
};

// Gives a method a type of its own to be looked up by.
template <auto Method>
struct MethodKey {};

class CallTable {
 public:
  struct Entry {
    std::string name;
    From from;
    const std::type_info* key;
    bool (*invoke)(Networked&, const Values&);
  };

  // Declare a virtual method where it first appears, and send it by that class's name; the override runs.
  template <auto Method>
  void Add(std::string name, From from) {
    entries_.push_back(
        {std::move(name), from, &typeid(MethodKey<Method>), &Handler<decltype(Method)>::template Invoke<Method>});
  }

  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// One record of an object's state. It is sent when it changes, and now and then in between.
class StateStream {
 public:
  static StateStream Writing(Values& record) { return {&record, record}; }
  static StateStream Reading(const Values& record) { return {nullptr, record}; }

  bool IsWriting() const { return written_ != nullptr; }

  // A value of another type than its field's ends the reading of that record.
  template <class... Fields>
  void operator()(Fields&... fields) {
    (Pass(fields), ...);
  }

 private:
  StateStream(Values* written, const Values& record) : written_(written), record_(record) {}

  template <class Field>
  void Pass(Field& field) {
    if (written_) {
      written_->emplace_back(std::in_place_type<Field>, field);
    } else if (next_ < record_.size() && std::holds_alternative<Field>(record_[next_])) {
      field = std::get<Field>(record_[next_++]);
    } else {
      next_ = record_.size();
    }
  }

  Values* written_;
  const Values& record_;
  size_t next_ = 0;
};

}  // namespace tharn::rooms
