/*
 * Converts between the save's JSON text and the binary record stream that wraps it. The writer
 * emits one fixed sequence of records; the reader walks the same sequence with a single cursor,
 * checking each value before moving on. Its primitive readers return false after setting the
 * error, and callers pass that false straight up, so the first failure supplies the message. The
 * JSON itself is neither parsed nor checked here.
 */
#include "game/core/save/nrbf_save_file.h"

#include <cstdint>
#include <cstring>
#include <unordered_set>

namespace game::nrbf {

namespace {

// These values are the record type bytes stored in the file, so changing one makes existing saves
// unreadable.
enum RecordType : uint8_t {
  kSerializedStreamHeader = 0,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
};
constexpr uint8_t kBinaryTypeString = 1;
// Used only for writing; the reader takes any positive id that differs from the root's.
constexpr int32_t kStringObjectId = 3;
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
// A real save never declares more than one library; a stream of them is not a save.
constexpr int kMaxLibraries = 16;

// Little-endian whatever the host's byte order. Shifting the unsigned copy gives -1 as four 0xFF
// bytes.
void PutInt32(std::string& out, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Seven bits per byte, lowest group first, with the high bit meaning more follow: length 300 is
// written as 0xAC 0x02. The do-while makes an empty string still write its single zero byte.
void PutLengthPrefixed(std::string& out, std::string_view s) {
  uint32_t n = static_cast<uint32_t>(s.size());
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    if (n) b |= 0x80;
    out += static_cast<char>(b);
  } while (n);
  out.append(s);
}

// Forward-only cursor over the bytes. It holds a view and a reference, so both the input and the
// error string must outlive it. pos_ never passes the end of the data, which the length checks
// below rely on.
class Reader {
 public:
  Reader(std::string_view bytes, std::string& error) : data_(bytes), error_(error) {}

  bool Read(std::optional<std::string>& jsonValue) {
    uint8_t type = 0;
    int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!Byte(type)) return false;
    if (type != kSerializedStreamHeader) return Fail(0, "not a save file (no serialization header)");
    if (!Int32(rootId) || !Int32(headerId) || !Int32(major) || !Int32(minor)) return false;
    // The major version starts at byte 9, after the type byte and two four-byte ids.
    if (major != 1 || minor != 0) return Fail(9, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));

    std::unordered_set<int32_t> libraries;
    bool haveRoot = false;
    for (;;) {
      // Taken before the type byte is consumed, so errors point at the start of the record.
      size_t at = pos_;
      if (!Byte(type)) return false;
      switch (type) {
        case kBinaryLibrary: {
          int32_t id = 0;
          std::string name;
          if (!Int32(id) || !String(name)) return false;
          // The set holds distinct ids, and the check comes before the insert, so it never grows
          // past the limit.
          if (static_cast<int>(libraries.size()) >= kMaxLibraries) return Fail(at, "too many library records");
          libraries.insert(id);
          break;
        }
        case kClassWithMembersAndTypes: {
          if (haveRoot) return Fail(at, "a second class record");
          // The class can only name a library already in the set, so library records have to come
          // first.
          if (!ReadRootClass(at, rootId, libraries, jsonValue)) return false;
          haveRoot = true;
          break;
        }
        case kMessageEnd:
          if (!haveRoot) return Fail(at, "the stream ends before its root object");
          // The end record must also be the last byte; anything appended after it rejects the
          // file.
          if (pos_ != data_.size()) return Fail(pos_, "unexpected bytes after the end of the save record");
          return true;
        default:
          return Fail(at, "unexpected record type " + std::to_string(type));
      }
    }
  }

 private:
  // Reads the class record after its type byte, then the member's value, which follows directly as
  // a record of its own. Consuming both here is why Read's loop does not accept a string or null
  // record at the top level.
  bool ReadRootClass(size_t at, int32_t rootId, const std::unordered_set<int32_t>& libraries,
                     std::optional<std::string>& jsonValue) {
    int32_t objectId = 0, memberCount = 0, libraryId = 0;
    std::string className, memberName;
    if (!Int32(objectId) || !String(className) || !Int32(memberCount)) return false;
    if (objectId != rootId) return Fail(at, "the class record is not the root object");
    if (className != kClassName) return Fail(at, "foreign class \"" + className + "\" instead of the save record");
    if (memberCount != 1) return Fail(at, "the save record has " + std::to_string(memberCount) + " members instead of 1");
    if (!String(memberName)) return false;
    if (memberName != kMemberName) return Fail(at, "unknown member \"" + memberName + "\"");
    uint8_t binaryType = 0;
    size_t typeAt = pos_;
    if (!Byte(binaryType)) return false;
    if (binaryType != kBinaryTypeString) return Fail(typeAt, "the member is not a string");
    size_t libAt = pos_;
    if (!Int32(libraryId)) return false;
    if (!libraries.count(libraryId)) return Fail(libAt, "the class names an undeclared library");

    size_t valueAt = pos_;
    uint8_t valueType = 0;
    if (!Byte(valueType)) return false;
    if (valueType == kObjectNull) {
      // A null member is a successful read with no text, distinct from an empty string, which
      // arrives as a string record of length zero.
      jsonValue.reset();
      return true;
    }
    if (valueType != kBinaryObjectString) return Fail(valueAt, "the member value is neither a string nor null");
    int32_t stringId = 0;
    std::string text;
    if (!Int32(stringId) || !String(text)) return false;
    if (stringId <= 0 || stringId == rootId) return Fail(valueAt, "bad object id for the member string");
    jsonValue = std::move(text);
    return true;
  }

  bool Fail(size_t offset, const std::string& what) {
    error_ = what + " at byte " + std::to_string(offset);
    return false;
  }
  bool Truncated() { return Fail(data_.size(), "the file is truncated"); }

  bool Byte(uint8_t& v) {
    if (pos_ >= data_.size()) return Truncated();
    v = static_cast<uint8_t>(data_[pos_++]);
    return true;
  }
  bool Int32(int32_t& v) {
    // Subtracting from the size cannot wrap because pos_ stays within it, whereas a failed check
    // leaves the cursor where it was.
    if (data_.size() - pos_ < 4) return Truncated();
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(data_[pos_ + i])) << (8 * i);
    pos_ += 4;
    v = static_cast<int32_t>(u);
    return true;
  }
  // LengthPrefixedString: a 7-bit varint of 1 to 5 bytes (at most 2^31 - 1), then UTF-8 bytes.
  bool String(std::string& out) {
    size_t at = pos_;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      uint8_t b = 0;
      if (!Byte(b)) return false;
      // The fifth byte supplies bits 28 to 30, so only its low three bits may be set. This also
      // refuses a continuation bit there, which ends the loop after five bytes at most.
      if (i == 4 && (b & 0xF8)) return Fail(at, "bad string length");
      length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    // Checked before the copy, so a huge declared length in a short file fails without allocating
    // that much.
    if (length > data_.size() - pos_) return Truncated();
    out.assign(data_.data() + pos_, length);
    pos_ += length;
    return true;
  }

  std::string_view data_;
  size_t pos_ = 0;
  std::string& error_;
};

}  // namespace

std::string WriteSaveRuntimeData(const std::optional<std::string_view>& jsonValue) {
  std::string out;
  // The records around the text take at most 147 bytes with the current names, so the buffer does
  // not need to grow.
  out.reserve(160 + (jsonValue ? jsonValue->size() : 0));
  out += static_cast<char>(kSerializedStreamHeader);
  PutInt32(out, kRootId);
  PutInt32(out, -1);
  PutInt32(out, 1);
  PutInt32(out, 0);
  out += static_cast<char>(kBinaryLibrary);
  PutInt32(out, kLibraryId);
  PutLengthPrefixed(out, kLibraryName);
  out += static_cast<char>(kClassWithMembersAndTypes);
  PutInt32(out, kRootId);
  PutLengthPrefixed(out, kClassName);
  PutInt32(out, 1);
  PutLengthPrefixed(out, kMemberName);
  out += static_cast<char>(kBinaryTypeString);
  PutInt32(out, kLibraryId);
  if (jsonValue) {
    out += static_cast<char>(kBinaryObjectString);
    PutInt32(out, kStringObjectId);
    PutLengthPrefixed(out, *jsonValue);
  } else {
    out += static_cast<char>(kObjectNull);
  }
  out += static_cast<char>(kMessageEnd);
  return out;
}

bool ReadSaveRuntimeData(std::string_view bytes, std::optional<std::string>& jsonValue, std::string& error) {
  // Read can fill the value and still fail on a later record, such as a missing end. The local
  // copy leaves the caller's jsonValue unchanged on failure.
  std::optional<std::string> value;
  Reader reader(bytes, error);
  if (!reader.Read(value)) return false;
  jsonValue = std::move(value);
  return true;
}

}  // namespace game::nrbf
