#pragma once
// A value or the message saying why there is none: what the content parsers return, so a
// caller can log the reason and fall back instead of catching an exception.

#include <string>
#include <utility>
#include <variant>

namespace Vesmora {

template <class T>
class Expected final {
 public:
  Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  static Expected Failure(std::string message) { return Expected(Tag{}, std::move(message)); }

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }
  // Only when has_value(); asking a failure for its value is a caller's bug.
  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const T& operator*() const& { return value(); }
  const T* operator->() const { return &value(); }
  // Empty when has_value().
  const std::string& error() const {
    static const std::string none;
    return has_value() ? none : std::get<1>(state_);
  }

 private:
  struct Tag {};
  Expected(Tag, std::string message) : state_(std::in_place_index<1>, std::move(message)) {}
  std::variant<T, std::string> state_;
};

}  // namespace Vesmora
