// The save file's record format, checked against byte vectors of the reference serializer.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/source_dir.h"
#include "engine/platform/file_io.h"
#include "game/core/save/nrbf_save_file.h"

namespace {

// Reads one vector file as raw bytes, which the tests below decode, cut short, damage or compare
// with what the writer produces. A missing file records a failure and yields an empty string; a
// gtest ASSERT cannot be used here because the function returns a value.
std::string Vector(const std::string& name) {
  auto bytes = eng::ReadFile(testing_support::SourceDir() + "/tests/game/core/nrbf_vectors/" + name);
  EXPECT_TRUE(bytes.has_value()) << name;
  return bytes.value_or("");
}

// Checks both directions with one table: the file must decode to the expected text, and encoding
// that text must give back the same bytes.
TEST(NrbfSaveFile, DecodesAndReproducesTheReferenceVectors) {
  struct Case {
    const char* file;
    // Empty optional means the file holds null, which has to stay distinct from a present but
    // empty text.
    std::optional<std::string> json;
  } cases[] = {
      {"a_basic.bin", std::string(R"({"sc_wallet":{"value":120},"volume":{"value":0.5}})")},
      {"b_empty_string.bin", std::string()},
      {"c_null.bin", std::nullopt},
      {"d_utf8_200.bin", Vector("d_utf8_200.json.txt")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string bytes = Vector(c.file);
    // Filled beforehand so that the null case proves the reader clears the output and does not
    // merely leave it alone.
    std::optional<std::string> json = std::string("not touched");
    std::string error;
    ASSERT_TRUE(game::nrbf::ReadSaveRuntimeData(bytes, json, error)) << error;
    EXPECT_EQ(json, c.json);
    std::optional<std::string_view> view;
    // The view borrows from the table entry, which outlives the write; it stays empty for the null
    // case.
    if (c.json) view = *c.json;
    EXPECT_EQ(game::nrbf::WriteSaveRuntimeData(view), bytes);
  }
}

TEST(NrbfSaveFile, RejectsDamagedAndForeignFiles) {
  struct Case {
    const char* file;
    const char* fragment;
  } cases[] = {
      {"e_truncated.bin", "truncated"},
      {"e2_no_message_end.bin", "truncated"},
      {"f_wrong_record_type.bin", "record type 4 at byte 87"},
      {"f2_undefined_record_type.bin", "record type 18 at byte 87"},
      {"genuine_quartznet_KeyTest_two_strings.bin", "foreign class"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::optional<std::string> json = std::string("kept");
    std::string error;
    EXPECT_FALSE(game::nrbf::ReadSaveRuntimeData(Vector(c.file), json, error));
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    EXPECT_EQ(json, std::optional<std::string>("kept")) << "a failed read leaves the output alone";
  }
}

TEST(NrbfSaveFile, EveryCutAndEveryFlippedByteIsHandled) {
  // No prefix of a good file is itself good, and no single damaged byte crashes the reader.
  const std::string good = Vector("d_utf8_200.bin");
  std::optional<std::string> json;
  std::string error;
  // Starts with empty input and stops one byte short of the whole file.
  for (size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(game::nrbf::ReadSaveRuntimeData(std::string_view(good).substr(0, n), json, error)) << n;
  EXPECT_FALSE(game::nrbf::ReadSaveRuntimeData(good + '\x0b', json, error)) << "bytes after the message end";
  for (size_t i = 0; i < good.size(); ++i) {
    // The masks flip the lowest bit, the highest bit and all bits: 0x0b becomes 0x0a, 0x8b and
    // 0xf4. The result is ignored because a changed byte inside the text can still leave a valid
    // file.
    for (int bit : {0x01, 0x80, 0xFF}) {
      std::string damaged = good;
      damaged[i] = static_cast<char>(damaged[i] ^ bit);
      (void)game::nrbf::ReadSaveRuntimeData(damaged, json, error);
    }
  }
}

TEST(NrbfSaveFile, LongTextsUseMultiByteLengths) {
  // A length is stored in groups of seven bits, so the sizes sit at the steps: 127 fits one byte,
  // 128 and 16383 take two, 16384 takes three and 2097152 (2 to the 21st) takes four.
  for (size_t n : {127u, 128u, 16383u, 16384u, 2097152u}) {
    SCOPED_TRACE(n);
    std::string text(n, 'x');
    std::string bytes = game::nrbf::WriteSaveRuntimeData(std::string_view(text));
    std::optional<std::string> json;
    std::string error;
    ASSERT_TRUE(game::nrbf::ReadSaveRuntimeData(bytes, json, error)) << error;
    EXPECT_EQ(json, text);
  }
}

}  // namespace
