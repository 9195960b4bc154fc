/*
 * Appends JSON text to a string the caller owns, so nested values build up in one buffer.
 * WriteNode walks a parsed tree and hands each leaf to the scalar writer for its type. Floats and
 * doubles share one template, which the two text-returning functions also use. No state is kept
 * between calls, and callers that combine scalars put in the commas, colons and brackets
 * themselves.
 */
#include "game/core/save/json_writer.h"

#include <charconv>
#include <cmath>

namespace game::json {

namespace {

// Adds ".0" where the shortest form has no fraction part: "3" -> "3.0", "1e+20" -> "1.0e+20".
void AppendWithFraction(std::string& out, const char* begin, const char* end) {
  // The fraction has to go before the exponent, so the scan stops at 'e': "1e+20" splits into "1"
  // and "e+20", while "2.5e-07" already has its dot and passes unchanged.
  const char* exp = begin;
  bool hasDot = false;
  for (; exp < end && *exp != 'e'; ++exp) hasDot |= *exp == '.';
  out.append(begin, static_cast<size_t>(exp - begin));
  if (!hasDot) out += ".0";
  out.append(exp, static_cast<size_t>(end - exp));
}

template <class F>
void WriteFloating(std::string& out, F value) {
  // JSON has no literal for non-finite numbers, and to_chars would produce bare nan or inf, so
  // these cases leave before it.
  if (std::isnan(value)) {
    out += "\"NaN\"";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    return;
  }
  char buf[64];
  // Formatting F itself keeps floats short: 0.1f gives "0.1", but widened to double first it would
  // give "0.10000000149011612".
  auto r = std::to_chars(buf, buf + sizeof(buf), value);
  AppendWithFraction(out, buf, r.ptr);
}

}  // namespace

namespace {
// Marks the bytes JSON forbids raw inside a string. Bytes from 0x80 up stay unmarked, so UTF-8
// sequences are copied through untouched.
struct EscapeTable {
  bool needs[256] = {};
  constexpr EscapeTable() {
    for (int c = 0; c < 0x20; ++c) needs[c] = true;
    needs[static_cast<unsigned char>('"')] = true;
    needs[static_cast<unsigned char>('\\')] = true;
  }
};
constexpr EscapeTable kEscape;
}  // namespace

void WriteString(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  // Start of the stretch not yet copied. For a"b the quote at index 1 flushes "a" and moves run to
  // 2; the append after the loop adds "b".
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!kEscape.needs[c]) continue;
    out.append(text.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
  }
  out.append(text.data() + run, text.size() - run);
  out += '"';
}

void WriteInt(std::string& out, int64_t value) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof(buf), value);
  out.append(buf, static_cast<size_t>(r.ptr - buf));
}

void WriteBool(std::string& out, bool value) { out += value ? "true" : "false"; }
void WriteFloat(std::string& out, float value) { WriteFloating(out, value); }
void WriteDouble(std::string& out, double value) { WriteFloating(out, value); }
void WriteNull(std::string& out) { out += "null"; }

std::string FloatText(float value) {
  std::string s;
  WriteFloating(s, value);
  return s;
}

std::string DoubleText(double value) {
  std::string s;
  WriteFloating(s, value);
  return s;
}

// Recurses once per nesting level. The type tag picks which union member is read, and an object
// needs a key for each item.
void WriteNode(std::string& out, const JsonNode& node) {
  switch (node.type) {
    case JsonNode::Type::Null: WriteNull(out); break;
    case JsonNode::Type::Bool: WriteBool(out, node.boolean); break;
    case JsonNode::Type::Int: WriteInt(out, node.integer); break;
    case JsonNode::Type::Double: WriteDouble(out, node.number); break;
    case JsonNode::Type::String: WriteString(out, node.text); break;
    case JsonNode::Type::Array:
      out += '[';
      for (size_t i = 0; i < node.items.size(); ++i) {
        if (i) out += ',';
        WriteNode(out, node.items[i]);
      }
      out += ']';
      break;
    case JsonNode::Type::Object:
      out += '{';
      for (size_t i = 0; i < node.items.size(); ++i) {
        if (i) out += ',';
        WriteString(out, node.keys[i]);
        out += ':';
        WriteNode(out, node.items[i]);
      }
      out += '}';
      break;
  }
}

}  // namespace game::json
