// How each kind of value is written to the save text and read back from a parsed JSON value.
//
// Records kept in the save store (orders, workers, slot data) register their public fields once,
// next to their declaration; the registered name is the member name in the save text:
//
//   struct Order { std::string itemId; int32_t amount = 0; std::vector<int32_t> steps; };
//   template <> struct game::SaveRecord<Order> {
//     static constexpr auto fields = std::make_tuple(game::SaveField("itemId", &Order::itemId),
//                                                    game::SaveField("amount", &Order::amount),
//                                                    game::SaveField("steps", &Order::steps));
//   };
//
// Field types may be any kind below: bool, integers, enums (as their number), float, double,
// std::string, eng::DateTime, StringIntMap, std::vector of any of these, and registered records.
// Reading a record leaves fields that the text lacks (or holds as null) at their defaults and
// ignores members it does not know, so records can gain fields without breaking old saves.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/platform/clock.h"
#include "game/core/save/iso_date_time.h"
#include "game/core/save/json_node.h"
#include "game/core/save/json_writer.h"
#include "game/core/save/string_int_map.h"

namespace game {

template <class R, class M>
struct SaveFieldRef {
  const char* name;
  M R::*member;
};

template <class R, class M>
constexpr SaveFieldRef<R, M> SaveField(const char* name, M R::*member) {
  return {name, member};
}

// Specialise with `static constexpr auto fields = std::make_tuple(SaveField(...), ...);`.
template <class R>
struct SaveRecord;

template <class R>
concept RegisteredSaveRecord = requires { SaveRecord<R>::fields; };

// Write(out, value) appends the value's JSON; Read(node, value, error) fills value or returns
// false with a message ("[2].amount: expected an integer, found a string").
template <class T, class = void>
struct SaveCodec;

namespace codec_detail {

inline bool Mismatch(std::string& error, const char* expected, const JsonNode& found) {
  error = std::string("expected ") + expected + ", found " + JsonTypeName(found.type);
  return false;
}

// Prepends a path segment to a nested error: "amount" + ": expected ..." or "[2]" + ".amount: ...".
inline void PrefixPath(std::string& error, const std::string& segment) {
  if (!error.empty() && (error[0] == '.' || error[0] == '[')) error = segment + error;
  else error = segment + ": " + error;
}

}  // namespace codec_detail

template <>
struct SaveCodec<bool> {
  static void Write(std::string& out, bool v) { json::WriteBool(out, v); }
  static bool Read(const JsonNode& n, bool& v, std::string& error) {
    if (n.type != JsonNode::Type::Bool) return codec_detail::Mismatch(error, "a boolean", n);
    v = n.boolean;
    return true;
  }
};

template <class I>
struct SaveCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static void Write(std::string& out, I v) {
    if constexpr (std::is_unsigned_v<I> && sizeof(I) >= 8) {
      char buf[24];
      auto r = std::to_chars(buf, buf + sizeof(buf), v);
      out.append(buf, static_cast<size_t>(r.ptr - buf));
    } else {
      json::WriteInt(out, static_cast<int64_t>(v));
    }
  }
  static bool Read(const JsonNode& n, I& v, std::string& error) {
    using Limits = std::numeric_limits<I>;
    if (n.type == JsonNode::Type::Int) {
      if constexpr (std::is_signed_v<I>) {
        if (n.integer < static_cast<int64_t>(Limits::min()) || n.integer > static_cast<int64_t>(Limits::max()))
          return OutOfRange(error, std::to_string(n.integer));
      } else {
        if (n.integer < 0 || static_cast<uint64_t>(n.integer) > static_cast<uint64_t>(Limits::max()))
          return OutOfRange(error, std::to_string(n.integer));
      }
      v = static_cast<I>(n.integer);
      return true;
    }
    if (n.type == JsonNode::Type::Double) {
      // A whole number written with a fraction part ("3.0") still reads as that integer.
      double d = n.number;
      if (std::trunc(d) != d) {
        error = "expected an integer, found the fractional number " + json::DoubleText(d);
        return false;
      }
      if (d < static_cast<double>(Limits::min()) || d >= static_cast<double>(Limits::max()) + 1.0)
        return OutOfRange(error, json::DoubleText(d));
      v = static_cast<I>(d);
      return true;
    }
    return codec_detail::Mismatch(error, "an integer", n);
  }

 private:
  static bool OutOfRange(std::string& error, const std::string& text) {
    error = "the number " + text + " does not fit a " + std::to_string(sizeof(I) * 8) + "-bit integer";
    return false;
  }
};

template <class E>
struct SaveCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  using U = std::underlying_type_t<E>;
  static void Write(std::string& out, E v) { SaveCodec<U>::Write(out, static_cast<U>(v)); }
  static bool Read(const JsonNode& n, E& v, std::string& error) {
    U u{};
    if (!SaveCodec<U>::Read(n, u, error)) return false;
    v = static_cast<E>(u);
    return true;
  }
};

template <class F>
struct SaveCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static void Write(std::string& out, F v) {
    if constexpr (std::is_same_v<F, float>) json::WriteFloat(out, v);
    else json::WriteDouble(out, static_cast<double>(v));
  }
  static bool Read(const JsonNode& n, F& v, std::string& error) {
    if (n.type == JsonNode::Type::Int) {
      v = static_cast<F>(n.integer);
      return true;
    }
    if (n.type == JsonNode::Type::Double) {
      if constexpr (std::is_same_v<F, float>) {
        // Read the number's own shortest text as a float, not the double rounded a second time.
        std::string text = json::DoubleText(n.number);
        float f = 0.0f;
        auto r = std::from_chars(text.data(), text.data() + text.size(), f);
        if (r.ec == std::errc::result_out_of_range) {
          if (std::abs(n.number) > 1.0) {
            error = "the number " + text + " does not fit a float";
            return false;
          }
          f = n.number < 0 ? -0.0f : 0.0f;
        }
        v = f;
      } else {
        v = static_cast<F>(n.number);
      }
      return true;
    }
    if (n.type == JsonNode::Type::String) {
      // The forms in which non-finite values are written.
      if (n.text == "NaN") v = std::numeric_limits<F>::quiet_NaN();
      else if (n.text == "Infinity") v = std::numeric_limits<F>::infinity();
      else if (n.text == "-Infinity") v = -std::numeric_limits<F>::infinity();
      else return codec_detail::Mismatch(error, "a number", n);
      return true;
    }
    return codec_detail::Mismatch(error, "a number", n);
  }
};

template <>
struct SaveCodec<std::string> {
  static void Write(std::string& out, const std::string& v) { json::WriteString(out, v); }
  static bool Read(const JsonNode& n, std::string& v, std::string& error) {
    if (n.type != JsonNode::Type::String) return codec_detail::Mismatch(error, "a string", n);
    v = n.text;
    return true;
  }
};

template <>
struct SaveCodec<eng::DateTime> {
  static void Write(std::string& out, const eng::DateTime& v) {
    out += '"';
    WriteIsoDateTime(out, v);
    out += '"';
  }
  static bool Read(const JsonNode& n, eng::DateTime& v, std::string& error) {
    if (n.type != JsonNode::Type::String) return codec_detail::Mismatch(error, "a date-time", n);
    if (!ParseIsoDateTime(n.text, v)) {
      error = "\"" + n.text + "\" is not an ISO 8601 date-time";
      return false;
    }
    return true;
  }
};

template <>
struct SaveCodec<StringIntMap> {
  static void Write(std::string& out, const StringIntMap& map) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : map) {
      if (!first) out += ',';
      first = false;
      json::WriteString(out, key);
      out += ':';
      json::WriteInt(out, value);
    }
    out += '}';
  }
  static bool Read(const JsonNode& n, StringIntMap& map, std::string& error) {
    if (n.type != JsonNode::Type::Object) return codec_detail::Mismatch(error, "an object of integers", n);
    map.clear();
    for (size_t i = 0; i < n.items.size(); ++i) {
      int32_t v = 0;
      if (!SaveCodec<int32_t>::Read(n.items[i], v, error)) {
        codec_detail::PrefixPath(error, "." + n.keys[i]);
        return false;
      }
      map[n.keys[i]] = v;  // a repeated key keeps its first place and its last value
    }
    return true;
  }
};

template <class T>
struct SaveCodec<std::vector<T>> {
  static void Write(std::string& out, const std::vector<T>& list) {
    out += '[';
    for (size_t i = 0; i < list.size(); ++i) {
      if (i) out += ',';
      SaveCodec<T>::Write(out, list[i]);
    }
    out += ']';
  }
  static bool Read(const JsonNode& n, std::vector<T>& list, std::string& error) {
    if (n.type != JsonNode::Type::Array) return codec_detail::Mismatch(error, "an array", n);
    list.clear();
    list.reserve(n.items.size());
    for (size_t i = 0; i < n.items.size(); ++i) {
      T item{};
      if (!SaveCodec<T>::Read(n.items[i], item, error)) {
        codec_detail::PrefixPath(error, "[" + std::to_string(i) + "]");
        return false;
      }
      list.push_back(std::move(item));
    }
    return true;
  }
};

template <RegisteredSaveRecord R>
struct SaveCodec<R> {
  static constexpr size_t kFieldCount = std::tuple_size_v<std::decay_t<decltype(SaveRecord<R>::fields)>>;

  static void Write(std::string& out, const R& record) {
    const auto& prefixes = Prefixes();
    out += '{';
    size_t i = 0;
    std::apply(
        [&](const auto&... field) {
          ((out += prefixes[i++], SaveCodec<std::decay_t<decltype(record.*(field.member))>>::Write(out, record.*(field.member))), ...);
        },
        SaveRecord<R>::fields);
    out += '}';
  }
  static bool Read(const JsonNode& n, R& record, std::string& error) {
    if (n.type != JsonNode::Type::Object) return codec_detail::Mismatch(error, "an object", n);
    return std::apply([&](const auto&... field) { return (ReadField(n, record, field, error) && ...); },
                      SaveRecord<R>::fields);
  }

 private:
  // Each field's member name, quoted and followed by ':' (after a ',' but for the first), made once.
  static const std::array<std::string, kFieldCount>& Prefixes() {
    static const std::array<std::string, kFieldCount> prefixes = [] {
      std::array<std::string, kFieldCount> p;
      size_t i = 0;
      std::apply(
          [&](const auto&... field) {
            ((p[i] = i ? "," : "", json::WriteString(p[i], field.name), p[i] += ':', ++i), ...);
          },
          SaveRecord<R>::fields);
      return p;
    }();
    return prefixes;
  }
  template <class M>
  static bool ReadField(const JsonNode& n, R& record, const SaveFieldRef<R, M>& field, std::string& error) {
    const JsonNode* member = n.Member(field.name);
    if (!member || member->type == JsonNode::Type::Null) return true;
    if (SaveCodec<M>::Read(*member, record.*(field.member), error)) return true;
    codec_detail::PrefixPath(error, std::string(".") + field.name);
    return false;
  }
};

// Collections stored in the save store are shared with the callers that hold them.
template <class T>
struct SaveCodec<std::shared_ptr<T>> {
  static void Write(std::string& out, const std::shared_ptr<T>& ptr) {
    if (ptr) SaveCodec<T>::Write(out, *ptr);
    else json::WriteNull(out);
  }
  static bool Read(const JsonNode& n, std::shared_ptr<T>& ptr, std::string& error) {
    auto value = std::make_shared<T>();
    if (!SaveCodec<T>::Read(n, *value, error)) return false;
    ptr = std::move(value);
    return true;
  }
};

template <class T>
concept SaveCodable = requires(std::string& out, const T& v, const JsonNode& n, T& w, std::string& e) {
  SaveCodec<T>::Write(out, v);
  { SaveCodec<T>::Read(n, w, e) } -> std::same_as<bool>;
};

}  // namespace game
