/*
 * Parses JSON text into JsonNode trees with a recursive-descent parser that moves one cursor over
 * the caller's text. ParseJson builds a single tree for the whole text, while ParseSaveEntries
 * hands over the top-level entries one at a time, without a tree for the outer object. Methods
 * that return false have recorded the reason and position through Fail, and callers pass the false
 * straight up, so the first error ends the parse. Finished children wait on stacks shared by all
 * levels until their container closes.
 */
#include "game/core/save/json_node.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <functional>

#include "game/core/save/utf8.h"

namespace game {

// Searches in text order, so with a repeated key the first one wins. Null means the key is absent
// or the node is not an object. It relies on keys[i] naming items[i].
const JsonNode* JsonNode::Member(std::string_view key) const {
  if (type != Type::Object) return nullptr;
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return &items[i];
  return nullptr;
}

const char* JsonTypeName(JsonNode::Type type) {
  switch (type) {
    case JsonNode::Type::Null: return "null";
    case JsonNode::Type::Bool: return "a boolean";
    case JsonNode::Type::Int: return "an integer";
    case JsonNode::Type::Double: return "a number";
    case JsonNode::Type::String: return "a string";
    case JsonNode::Type::Array: return "an array";
    case JsonNode::Type::Object: return "an object";
  }
  return "?";
}

namespace {

// One Parser serves one text. It keeps pointers into that text and a reference to the error
// string, so both must outlive it.
class Parser {
 public:
  Parser(std::string_view text, std::string& error) : p_(text.data()), begin_(text.data()), end_(text.data() + text.size()), error_(error) {}

  bool ParseDocument(JsonNode& out) {
    SkipSpace();
    if (!ParseValue(out, 0)) return false;
    SkipSpace();
    if (p_ != end_) return Fail("unexpected text after the JSON value");
    return true;
  }

  // Each entry is delivered as soon as its value is read. If a later part of the text is bad, the
  // result is false although earlier entries have already reached the callback.
  bool ParseEntries(const std::function<void(std::string&&, JsonNode&&)>& entry) {
    SkipSpace();
    if (p_ == end_ || *p_ != '{') return Fail("the save text is not an object of keys");
    bool ok = ParseMembers([&](std::string& key) {
      JsonNode value;
      if (p_ < end_ && *p_ == '{') {
        if (!ParseWrapper(value)) return false;
      } else if (p_ < end_ && *p_ == 'n') {
        // A bare null entry is delivered with a default node, the same as a wrapper that has no
        // "value" member.
        if (!Literal("null")) return false;
      } else {
        return Fail("the entry \"" + key + "\" is not an object with a \"value\"");
      }
      entry(std::move(key), std::move(value));
      return true;
    });
    if (!ok) return false;
    SkipSpace();
    if (p_ != end_) return Fail("unexpected text after the JSON value");
    return true;
  }

 private:
  // Walks "{ "name": value, ... }" from its '{'; `member(name)` is called with the cursor on the
  // value and must read it.
  template <class OnMember>
  bool ParseMembers(OnMember&& member) {
    ++p_;
    SkipSpace();
    if (p_ < end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    // One buffer serves all names. The callback may move from it, since ParseString clears it
    // before the next name.
    std::string name;
    for (;;) {
      SkipSpace();
      if (p_ == end_ || *p_ != '"') return Fail("expected a member name");
      if (!ParseString(name)) return false;
      SkipSpace();
      if (p_ == end_ || *p_ != ':') return Fail("expected ':'");
      ++p_;
      SkipSpace();
      if (!member(name)) return false;
      SkipSpace();
      if (p_ == end_) return Fail("unexpected end of text in an object");
      // After a comma the loop demands another name, so a trailing comma as in {"a":1,} is an
      // error.
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ == '}') {
        ++p_;
        return true;
      }
      return Fail("expected ',' or '}'");
    }
  }

  // One entry's wrapper: its "value" member goes to `value` (the last one if repeated); other
  // members are read and dropped.
  bool ParseWrapper(JsonNode& value) {
    return ParseMembers([&](const std::string& name) {
      if (name == "value") {
        // The reset matters for a repeated "value": TakeChildren appends to the node's items, so
        // [1] followed by [2] would otherwise end up as [1,2].
        value = JsonNode();
        // Depth 2 counts the outer object and the wrapper, so the nesting limit is the same as
        // when ParseDocument reads the whole text.
        return ParseValue(value, 2);
      }
      JsonNode ignored;
      return ParseValue(ignored, 2);
    });
  }

  bool Fail(const std::string& what) {
    int line = 1, column = 1;
    for (const char* q = begin_; q < p_ && q < end_; ++q) {
      if (*q == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    error_ = "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    return false;
  }

  void SkipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }

  // Does not look at what follows the word: in "truex" the x is left for the caller, which rejects
  // it as neither a separator nor an end.
  bool Literal(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return Fail("unknown literal");
    p_ += word.size();
    return true;
  }

  // Expects the cursor on the first character of the value, with white space already skipped.
  // `depth` is the number of containers open around it, so a container passes its own level as
  // depth + 1.
  bool ParseValue(JsonNode& out, int depth) {
    if (p_ == end_) return Fail("unexpected end of text");
    switch (*p_) {
      case '{': return ParseObject(out, depth + 1);
      case '[': return ParseArray(out, depth + 1);
      case '"':
        out.type = JsonNode::Type::String;
        return ParseString(out.text);
      case 't':
        out.type = JsonNode::Type::Bool;
        out.boolean = true;
        return Literal("true");
      case 'f':
        out.type = JsonNode::Type::Bool;
        out.boolean = false;
        return Literal("false");
      case 'n':
        out.type = JsonNode::Type::Null;
        return Literal("null");
      default:
        if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return ParseNumber(out);
        return Fail("expected a value");
    }
  }

  // Children are gathered on a stack shared by every level and moved once into vectors of the
  // exact size when their container closes: no regrowth, one allocation per container.
  bool ParseObject(JsonNode& out, int depth) {
    if (depth > kMaxJsonDepth) return Fail("nesting too deep");
    out.type = JsonNode::Type::Object;
    const size_t base = items_.size();
    bool ok = ParseMembers([&](std::string& name) {
      // The key goes on its stack before the value is read. Objects nested in the value push their
      // keys above it and remove them on closing, so this object's keys end up next to each other.
      keys_.push_back(std::move(name));
      // Parsed into a local and pushed when complete, because nested containers push to items_
      // meanwhile, which can move its elements and would break a reference into it.
      JsonNode value;
      if (!ParseValue(value, depth)) return false;
      items_.push_back(std::move(value));
      return true;
    });
    if (ok) TakeChildren(out, base, true);
    return ok;
  }

  bool ParseArray(JsonNode& out, int depth) {
    if (depth > kMaxJsonDepth) return Fail("nesting too deep");
    out.type = JsonNode::Type::Array;
    ++p_;
    SkipSpace();
    // An empty array is handled before the loop, which requires a value each time round; this is
    // also why "[1,]" is refused.
    if (p_ < end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    const size_t base = items_.size();
    for (;;) {
      SkipSpace();
      JsonNode value;
      if (!ParseValue(value, depth)) return false;
      items_.push_back(std::move(value));
      SkipSpace();
      if (p_ == end_) return Fail("unexpected end of text in an array");
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ == ']') {
        ++p_;
        TakeChildren(out, base, false);
        return true;
      }
      return Fail("expected ',' or ']'");
    }
  }

  // Everything from `base` up belongs to the closing container. In {"a":[1,2],"b":3} the inner
  // array takes 1 and 2 off the stack first; then the array and the 3 remain, n is 2, and the top
  // two keys, a and b, match them in order. Shrinking the stacks back leaves the outer level's
  // children in place.
  void TakeChildren(JsonNode& out, size_t base, bool withKeys) {
    const size_t n = items_.size() - base;
    out.items.reserve(n);
    for (size_t i = base; i < items_.size(); ++i) out.items.push_back(std::move(items_[i]));
    items_.resize(base);
    if (withKeys) {
      out.keys.reserve(n);
      for (size_t i = keys_.size() - n; i < keys_.size(); ++i) out.keys.push_back(std::move(keys_[i]));
      keys_.resize(keys_.size() - n);
    }
  }

  // Encodes one code point in one to four bytes, the first byte telling the length: U+20AC becomes
  // E2 82 AC. ParseString replaces lone surrogates before calling, and a surrogate pair gives at
  // most U+10FFFF, so four bytes are enough.
  static void AppendUtf8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool Hex4(uint32_t& out) {
    if (end_ - p_ < 4) return Fail("unexpected end of text in a \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      char c = *p_++;
      uint32_t v;
      if (c >= '0' && c <= '9') v = static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') v = static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v = static_cast<uint32_t>(c - 'A' + 10);
      else return Fail("bad hex digit in a \\u escape");
      out = out * 16 + v;
    }
    return true;
  }

  // Starts on the opening quote and ends just after the closing one. Plain stretches are copied as
  // whole runs; only escapes are handled one by one.
  bool ParseString(std::string& out) {
    ++p_;  // opening quote
    out.clear();
    for (;;) {
      const char* run = p_;
      while (p_ < end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20) {
        if (static_cast<unsigned char>(*p_) < 0x80) {
          ++p_;
          continue;
        }
        // Raw bytes must be UTF-8: a flipped bit would otherwise load as text that no JSON
        // writer downstream (the preference store) accepts.
        const size_t n = utf8::SequenceLength(p_, end_);
        if (n == 0) return Fail("invalid UTF-8 in a string");
        p_ += n;
      }
      out.append(run, static_cast<size_t>(p_ - run));
      if (p_ == end_) return Fail("unterminated string");
      char c = *p_;
      if (c == '"') {
        ++p_;
        return true;
      }
      // The run stops at the end, a quote, a backslash or a byte below 0x20. The first two are
      // dealt with above, so anything here but a backslash is a raw control character.
      if (c != '\\') return Fail("control character in a string");
      ++p_;
      if (p_ == end_) return Fail("unterminated string");
      char e = *p_++;
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate pairs with a following \uDC00-\uDFFF; alone it is replaced.
            uint32_t low = 0;
            if (end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
              const char* save = p_;
              p_ += 2;
              if (!Hex4(low)) return false;
              if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half supplies ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
              } else {
                p_ = save;
                cp = 0xFFFD;
              }
            } else {
              cp = 0xFFFD;
            }
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = 0xFFFD;
          }
          AppendUtf8(out, cp);
          break;
        }
        default: return Fail("unknown escape in a string");
      }
    }
  }

  // Walks the JSON number grammar first and converts afterwards, so that forms the conversion
  // might accept but JSON forbids are refused. A fraction or an exponent makes the result a Double
  // even when it is whole, as in 1.0 or 1e3.
  bool ParseNumber(JsonNode& out) {
    const char* start = p_;
    bool integral = true;
    if (*p_ == '-') ++p_;
    if (p_ == end_) return Fail("bad number");
    if (*p_ == '0') {
      // Only one leading zero is consumed; in "012" the cursor stops at the 1, which the caller
      // then rejects.
      ++p_;
    } else if (*p_ >= '1' && *p_ <= '9') {
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    } else {
      return Fail("bad number");
    }
    if (p_ < end_ && *p_ == '.') {
      integral = false;
      ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') return Fail("bad number: digits must follow '.'");
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      integral = false;
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') return Fail("bad number: digits must follow the exponent");
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (integral) {
      int64_t v = 0;
      auto r = std::from_chars(start, p_, v);
      // Fails for integers beyond the 64-bit range, such as 9223372036854775808, which continue to
      // the double conversion below.
      if (r.ec == std::errc() && r.ptr == p_) {
        out.type = JsonNode::Type::Int;
        out.integer = v;
        return true;
      }
      // Too large for 64 bits: keep it as a double, as a lenient reader would.
    }
    double d = 0.0;
    auto r = std::from_chars(start, p_, d);
    if (r.ptr != p_ || r.ec == std::errc::invalid_argument) return Fail("bad number");
    // from_chars reports the same error for too large and too small and leaves d unset, so the
    // decimal magnitude tells them apart: 1e400 gives 400 and is refused, 1e-400 gives -400 and
    // becomes zero with its sign kept.
    if (r.ec == std::errc::result_out_of_range) {
      // Too small rounds to zero; too large is refused rather than turned into infinity.
      if (DecimalMagnitude(start, p_) > 0) return Fail("number out of range");
      d = *start == '-' ? -0.0 : 0.0;
    }
    if (std::isinf(d)) return Fail("number out of range");
    out.type = JsonNode::Type::Double;
    out.number = d;
    return true;
  }

  // The power of ten of the leading significant digit of a well-formed JSON number.
  static long DecimalMagnitude(const char* s, const char* e) {
    const char* q = s;
    if (*q == '-') ++q;
    long magnitude = 0;
    bool found = false;
    const char* firstNonZero = nullptr;
    for (; q < e && *q >= '0' && *q <= '9'; ++q)
      if (!firstNonZero && *q != '0') firstNonZero = q;
    // For "1234.5" the first nonzero digit is four places before the point, giving 3. For "0.0012"
    // the integer part has none, and the fraction loop gives -3.
    if (firstNonZero) {
      magnitude = static_cast<long>(q - firstNonZero) - 1;
      found = true;
    }
    if (q < e && *q == '.') {
      ++q;
      for (long k = 0; q < e && *q >= '0' && *q <= '9'; ++q, ++k)
        if (!found && *q != '0') {
          magnitude = -(k + 1);
          found = true;
        }
    }
    if (q < e && (*q == 'e' || *q == 'E')) {
      ++q;
      bool negative = false;
      if (*q == '+' || *q == '-') negative = *q++ == '-';
      long exponent = 0;
      // Capping at 100000 on every step keeps a very long exponent from overflowing, and is still
      // far outside the range of a double.
      for (; q < e && *q >= '0' && *q <= '9'; ++q) exponent = std::min(exponent * 10 + (*q - '0'), 100000L);
      magnitude += negative ? -exponent : exponent;
    }
    return found ? magnitude : 0;
  }

  const char* p_;
  const char* begin_;
  const char* end_;
  std::string& error_;
  // The shared stacks of finished children. Array elements have no key, so the two can differ in
  // length and TakeChildren counts each from its own end.
  std::vector<JsonNode> items_;
  std::vector<std::string> keys_;
};

}  // namespace

// `out` is reset first, so nothing from an earlier use remains. After a failure it may be partly
// filled and should not be read.
bool ParseJson(std::string_view text, JsonNode& out, std::string& error) {
  out = JsonNode();
  Parser parser(text, error);
  return parser.ParseDocument(out);
}

bool ParseSaveEntries(std::string_view text, const std::function<void(std::string&&, JsonNode&&)>& entry, std::string& error) {
  Parser parser(text, error);
  return parser.ParseEntries(entry);
}

}  // namespace game
