// The save file's binary form: one object graph in the MS-NRBF remoting format whose root is the
// class "Database+SaveRuntimeData" with the single string member "jsonValue":
//   header (type 0, root 1, header -1, version 1.0), library (type 12, id 2),
//   class with members and types (type 5, object 1, one String member, library 2),
//   the string (type 6, object 3, length-prefixed UTF-8) or object-null (type 10),
//   message end (type 11).
// The reader accepts exactly that graph (any library name, library records before the class)
// and rejects everything else with a message naming the byte offset.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game::nrbf {

inline constexpr std::string_view kLibraryName = "Glyphward, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kClassName = "Database+SaveRuntimeData";
inline constexpr std::string_view kMemberName = "jsonValue";

// `jsonValue` null writes the object-null record.
std::string WriteSaveRuntimeData(const std::optional<std::string_view>& jsonValue);

// On success `jsonValue` is the member's text, or nullopt when it was null.
bool ReadSaveRuntimeData(std::string_view bytes, std::optional<std::string>& jsonValue, std::string& error);

}  // namespace game::nrbf
