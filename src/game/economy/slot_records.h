// The saved records of worker slots: one building's slots (`BuildingSlotDataInstance`), one slot
// (`SlotDataInstance`) and the hired worker it may hold (`WorkerInstance`, shared so that the
// pool, a slot and a worker object can all point at the very same record).
//
// In the save text a building's slots are an object keyed by the slot index in decimal
// ({"0": {...}, "1": {...}}); an absent or null worker is an empty slot.
#pragma once

#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "game/core/save/save_codec.h"
#include "game/data/records.h"

namespace game {

using WorkerRef = std::shared_ptr<WorkerInstance>;

struct SlotDataInstance {
  int32_t index = 0;
  int32_t unlockLevel = 0;  // the building level from which the slot exists
  int32_t cost = 0;
  bool purchased = false;
  WorkerRef WorkerInstance;  // null: the slot is empty
};

struct BuildingSlotDataInstance {
  std::string BuildingId;
  uint32_t UniqueId = 0;
  std::map<int32_t, SlotDataInstance> SlotData;  // keys 0 to n - 1
};

using BuildingSlotRef = std::shared_ptr<BuildingSlotDataInstance>;
using BuildingSlotList = std::vector<BuildingSlotRef>;
using WorkerList = std::vector<WorkerRef>;

template <>
struct SaveRecord<WorkerInstance> {
  static constexpr auto fields =
      std::make_tuple(SaveField("id", &WorkerInstance::id), SaveField("uniqueId", &WorkerInstance::uniqueId));
};

template <>
struct SaveRecord<SlotDataInstance> {
  static constexpr auto fields = std::make_tuple(
      SaveField("index", &SlotDataInstance::index), SaveField("unlockLevel", &SlotDataInstance::unlockLevel),
      SaveField("cost", &SlotDataInstance::cost), SaveField("purchased", &SlotDataInstance::purchased),
      SaveField("WorkerInstance", &SlotDataInstance::WorkerInstance));
};

template <>
struct SaveRecord<BuildingSlotDataInstance> {
  static constexpr auto fields = std::make_tuple(SaveField("BuildingId", &BuildingSlotDataInstance::BuildingId),
                                                 SaveField("UniqueId", &BuildingSlotDataInstance::UniqueId),
                                                 SaveField("SlotData", &BuildingSlotDataInstance::SlotData));
};

// Integer-keyed maps as JSON objects keyed by the decimal text.
template <class T>
struct SaveCodec<std::map<int32_t, T>> {
  static void Write(std::string& out, const std::map<int32_t, T>& map) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : map) {
      if (!first) out += ',';
      first = false;
      json::WriteString(out, std::to_string(key));
      out += ':';
      SaveCodec<T>::Write(out, value);
    }
    out += '}';
  }
  static bool Read(const JsonNode& n, std::map<int32_t, T>& map, std::string& error) {
    if (n.type != JsonNode::Type::Object) return codec_detail::Mismatch(error, "an object", n);
    map.clear();
    for (size_t i = 0; i < n.items.size(); ++i) {
      const std::string& text = n.keys[i];
      int32_t key = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
      if (ec != std::errc() || end != text.data() + text.size()) {
        error = "the key \"" + text + "\" is not a whole number";
        return false;
      }
      T value{};
      if (!SaveCodec<T>::Read(n.items[i], value, error)) {
        codec_detail::PrefixPath(error, "." + text);
        return false;
      }
      map.insert_or_assign(key, std::move(value));
    }
    return true;
  }
};

}  // namespace game
