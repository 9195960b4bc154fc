// DataValue: one value of the save store, of any kind it keeps.
//
// Values set by the game keep their own kind (bool, 32- or 64-bit integer, float, string,
// date-time, or a shared collection such as a StringIntMap or a list of records). Values loaded
// from a save are in their JSON-native form until their first typed read: whole numbers as
// 64-bit integers, fractional numbers as doubles, strings (ISO date texts as date-times), and
// objects and arrays as the parsed tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/platform/clock.h"
#include "game/core/save/json_node.h"
#include "game/core/save/save_codec.h"

namespace game {

namespace value_detail {
struct SharedType {
  void (*write)(std::string& out, const void* value);
};
template <class T>
const SharedType* SharedTypeOf() {
  static const SharedType type{[](std::string& out, const void* v) { SaveCodec<T>::Write(out, *static_cast<const T*>(v)); }};
  return &type;
}
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Element = T;
};
}  // namespace value_detail

// The kinds GetData and SetData accept.
template <class T>
concept SaveValueKind =
    std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::string> || std::is_same_v<T, eng::DateTime> ||
    (value_detail::IsSharedPtr<T>::value && SaveCodable<T>);

class DataValue {
 public:
  enum class Kind : uint8_t { Null, Bool, Int32, Int64, Float, Double, String, DateTime, Shared, Loaded };

  DataValue() = default;

  template <SaveValueKind T>
  static DataValue Of(const T& v) {
    DataValue d;
    d.Assign(v);
    return d;
  }
  template <SaveValueKind T>
  void Assign(const T& v) {
    if constexpr (std::is_same_v<T, bool>) SetScalar(Kind::Bool, [&](Scalar& s) { s.b = v; });
    else if constexpr (std::is_same_v<T, int32_t>) SetScalar(Kind::Int32, [&](Scalar& s) { s.i32 = v; });
    else if constexpr (std::is_same_v<T, int64_t>) SetScalar(Kind::Int64, [&](Scalar& s) { s.i64 = v; });
    else if constexpr (std::is_same_v<T, float>) SetScalar(Kind::Float, [&](Scalar& s) { s.f = v; });
    else if constexpr (std::is_same_v<T, double>) SetScalar(Kind::Double, [&](Scalar& s) { s.d = v; });
    else if constexpr (std::is_same_v<T, std::string>) {
      Clear();
      kind_ = Kind::String;
      text_ = v;
    } else if constexpr (std::is_same_v<T, eng::DateTime>) {
      Clear();
      kind_ = Kind::DateTime;
      date_ = v;
    } else {
      using E = typename value_detail::IsSharedPtr<T>::Element;
      Clear();
      kind_ = Kind::Shared;
      shared_ = std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<E>>(v));
      sharedType_ = value_detail::SharedTypeOf<E>();
    }
  }

  // A value as loaded from a save, in its JSON-native form.
  static DataValue FromLoaded(JsonNode&& node);

  Kind kind() const { return kind_; }

  // True when the value already is of kind T (no conversion needed).
  template <SaveValueKind T>
  bool TryGet(T& out) const {
    if constexpr (std::is_same_v<T, bool>) return kind_ == Kind::Bool && (out = scalar_.b, true);
    else if constexpr (std::is_same_v<T, int32_t>) return kind_ == Kind::Int32 && (out = scalar_.i32, true);
    else if constexpr (std::is_same_v<T, int64_t>) return kind_ == Kind::Int64 && (out = scalar_.i64, true);
    else if constexpr (std::is_same_v<T, float>) return kind_ == Kind::Float && (out = scalar_.f, true);
    else if constexpr (std::is_same_v<T, double>) return kind_ == Kind::Double && (out = scalar_.d, true);
    else if constexpr (std::is_same_v<T, std::string>) return kind_ == Kind::String && (out = text_, true);
    else if constexpr (std::is_same_v<T, eng::DateTime>) return kind_ == Kind::DateTime && (out = date_, true);
    else {
      using E = typename value_detail::IsSharedPtr<T>::Element;
      if (kind_ != Kind::Shared || sharedType_ != value_detail::SharedTypeOf<E>()) return false;
      out = std::static_pointer_cast<E>(shared_);
      return true;
    }
  }

  // Reads the value's JSON text as T. False with a message when it cannot be read so.
  template <SaveValueKind T>
  bool ConvertTo(T& out, std::string& error) const {
    JsonNode scratch;
    const JsonNode* node = AsJson(scratch, error);
    return node && SaveCodec<T>::Read(*node, out, error);
  }

  // The value's JSON text, appended.
  void WriteJson(std::string& out) const;

 private:
  union Scalar {
    bool b;
    int32_t i32;
    int64_t i64;
    float f;
    double d;
  };
  template <class F>
  void SetScalar(Kind kind, F set) {
    if (kind_ == Kind::String || kind_ == Kind::Shared || kind_ == Kind::Loaded) Clear();
    kind_ = kind;
    set(scalar_);
  }
  void Clear();
  // The value as a parsed JSON value: the loaded tree itself, or `scratch` filled from the text.
  const JsonNode* AsJson(JsonNode& scratch, std::string& error) const;

  Kind kind_ = Kind::Null;
  Scalar scalar_{.i64 = 0};
  std::string text_;
  eng::DateTime date_;
  std::shared_ptr<void> shared_;               // Shared: the collection; Loaded: a JsonNode
  const value_detail::SharedType* sharedType_ = nullptr;
};

}  // namespace game
