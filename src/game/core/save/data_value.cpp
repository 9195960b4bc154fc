/*
 * Moves a stored value between its typed form and JSON. FromLoaded picks the kind from a parsed
 * node, WriteJson appends the text for the current kind, and AsJson supplies the node that
 * ConvertTo hands to a codec. The kind tells which of the storage fields is valid, so each switch
 * reads just the field that belongs to it.
 */
#include "game/core/save/data_value.h"

#include <cmath>

#include "game/core/save/iso_date_time.h"
#include "game/core/save/json_writer.h"

namespace game {

DataValue DataValue::FromLoaded(JsonNode&& node) {
  DataValue d;
  switch (node.type) {
    case JsonNode::Type::Null: break;
    case JsonNode::Type::Bool: d.Assign(node.boolean); break;
    case JsonNode::Type::Int: d.Assign(node.integer); break;
    case JsonNode::Type::Double: d.Assign(node.number); break;
    case JsonNode::Type::String: {
      eng::DateTime date;
      // The date test comes first, so text is kept as a string only when it is not a complete ISO
      // date-time.
      if (ParseIsoDateTime(node.text, date)) {
        d.Assign(date);
      } else {
        d.kind_ = Kind::String;
        d.text_ = std::move(node.text);
      }
      break;
    }
    case JsonNode::Type::Array:
    case JsonNode::Type::Object:
      d.kind_ = Kind::Loaded;
      // The tree is kept whole and sharedType_ stays null, so a collection read through TryGet
      // fails on this kind and needs ConvertTo.
      d.shared_ = std::make_shared<JsonNode>(std::move(node));
      break;
  }
  return d;
}

// The scalar and the date keep their old contents; with the kind at Null nothing reads them.
void DataValue::Clear() {
  text_.clear();
  shared_.reset();
  sharedType_ = nullptr;
  kind_ = Kind::Null;
}

void DataValue::WriteJson(std::string& out) const {
  switch (kind_) {
    case Kind::Null: json::WriteNull(out); break;
    case Kind::Bool: json::WriteBool(out, scalar_.b); break;
    case Kind::Int32: json::WriteInt(out, scalar_.i32); break;
    case Kind::Int64: json::WriteInt(out, scalar_.i64); break;
    case Kind::Float: json::WriteFloat(out, scalar_.f); break;
    case Kind::Double: json::WriteDouble(out, scalar_.d); break;
    case Kind::String: json::WriteString(out, text_); break;
    case Kind::DateTime: SaveCodec<eng::DateTime>::Write(out, date_); break;
    case Kind::Shared:
      // An empty shared pointer still has kind Shared, and is written as null.
      if (shared_) sharedType_->write(out, shared_.get());
      else json::WriteNull(out);
      break;
    case Kind::Loaded: json::WriteNode(out, *static_cast<const JsonNode*>(shared_.get())); break;
  }
}

// The result points into this value or into `scratch`, so it is valid only while both live and
// stay unchanged. Null means the text did not parse, with the reason in `error`.
const JsonNode* DataValue::AsJson(JsonNode& scratch, std::string& error) const {
  // Scalars become the node their text would parse to; the rest take the text round trip.
  switch (kind_) {
    case Kind::Loaded: return static_cast<const JsonNode*>(shared_.get());
    case Kind::Null: scratch.type = JsonNode::Type::Null; return &scratch;
    case Kind::Bool:
      scratch.type = JsonNode::Type::Bool;
      scratch.boolean = scalar_.b;
      return &scratch;
    case Kind::Int32:
    case Kind::Int64:
      scratch.type = JsonNode::Type::Int;
      scratch.integer = kind_ == Kind::Int32 ? scalar_.i32 : scalar_.i64;
      return &scratch;
    case Kind::Double:
      // JSON has no form for infinity or NaN, so these leave the switch and depend on what their
      // written text parses to.
      if (!std::isfinite(scalar_.d)) break;
      scratch.type = JsonNode::Type::Double;
      scratch.number = scalar_.d;
      return &scratch;
    case Kind::String:
      scratch.type = JsonNode::Type::String;
      scratch.text = text_;
      return &scratch;
    case Kind::DateTime:
      scratch.type = JsonNode::Type::String;
      scratch.text = IsoDateTimeText(date_);
      return &scratch;
    // Widening a float directly would expose its rounding: 0.1f becomes about 0.100000001490116,
    // which need not be the number its text gives.
    case Kind::Float:
    case Kind::Shared: break;
  }
  std::string text;
  WriteJson(text);
  if (!ParseJson(text, scratch, error)) return nullptr;
  return &scratch;
}

}  // namespace game
