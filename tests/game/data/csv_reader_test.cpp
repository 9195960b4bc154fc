/*
 * Checks the CSV readers that turn a data file's text into tables, entry lists or key and value
 * pairs. The plain table reader cuts at commas and trims each piece, while the localisation reader
 * honours quotes. Rows carry their line number, counted from 1 with the header as the first line,
 * and refused text throws a DataError that holds the place and the problem.
 */
#include "game/data/csv_reader.h"

#include <gtest/gtest.h>

#include "game/data/data_error.h"

namespace {

using game::CSVReader;
using game::CsvTable;
using game::DataError;

TEST(CSVReader, CutsLinesAndCellsAndTrimsEveryPiece) {
  CsvTable t = CSVReader::ReadTable(" id , name \r\n a ,b c\t\r\nc");
  EXPECT_EQ(t.columns, (std::vector<std::string>{"id", "name"}));
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0].cells, (std::vector<std::string>{"a", "b c"}));
  EXPECT_EQ(t.rows[0].line, 2);
  // A short row lacks the later columns instead of holding empty text.
  EXPECT_EQ(*t.Cell(t.rows[1], "id"), "c");
  EXPECT_EQ(t.Cell(t.rows[1], "name"), nullptr);
  EXPECT_EQ(t.Cell(t.rows[1], "absent"), nullptr);
}

TEST(CSVReader, EmptyLinesAreRowsWithOnlyAnEmptyFirstCell) {
  CsvTable t = CSVReader::ReadTable("a,b\n1,2\n\n3,4\n");
  ASSERT_EQ(t.rows.size(), 4u);
  EXPECT_EQ(t.rows[1].cells, std::vector<std::string>{""});
  EXPECT_EQ(t.rows[1].line, 3);
  EXPECT_EQ(t.rows[2].line, 4);
  EXPECT_EQ(t.rows[3].cells, std::vector<std::string>{""});  // the final line break
}

TEST(CSVReader, HasNoQuoting) {
  CsvTable t = CSVReader::ReadTable("a,b\n\"x,y\"");
  EXPECT_EQ(t.rows[0].cells, (std::vector<std::string>{"\"x", "y\""}));
}

TEST(CSVReader, RejectsExtraCellsAndRepeatedColumns) {
  struct Case {
    const char* text;
    int line;
    const char* column;
    const char* problem;
  };
  // In the last case the second and third names are both empty, so the third repeats the second
  // and the reported column name is empty.
  const Case cases[] = {
      {"a,b\n1,2\n1,2,3", 3, "", "expected at most 2 cells"},
      {"a,b\n1,2,", 2, "", "expected at most 2 cells"},  // a trailing comma is a third cell
      {"a, b ,a", 1, "a", "names this column twice"},
      {"a,,", 1, "", "names this column twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Both table readers share these rules, so each case runs through both.
    for (bool loca : {false, true}) {
      try {
        if (loca) CSVReader::ReadLocaTable(c.text, "T");
        else CSVReader::ReadTable(c.text, "T");
        ADD_FAILURE() << "accepted";
      } catch (const DataError& e) {
        EXPECT_EQ(e.source(), "T");
        EXPECT_EQ(e.line(), c.line);
        EXPECT_EQ(e.column(), c.column);
        EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
      }
    }
  }
}

TEST(CSVReader, PreprocessedArrayCutsOnlyAtLineFeedAndRecordSeparator) {
  // Only a line feed directly followed by \x1e cuts. The lone line feed in the first entry and the
  // last \x1e, which comes before a line feed, stay in the text. A hex escape takes in all hex
  // digits after it, so text that follows \x1e here must not begin with 0 to 9 or a to f.
  auto entries = CSVReader::ReadPreprocessedArray("one, two\nlines\n\x1e\n\x1ethree\x1e\n");
  EXPECT_EQ(entries, (std::vector<std::string>{"one, two\nlines", "", "three\x1e\n"}));
  EXPECT_EQ(CSVReader::ReadPreprocessedArray(""), std::vector<std::string>{""});
}

TEST(CSVReader, LocaTableKeepsQuotedCommasAndHeaderNamesAsWritten) {
  CsvTable t = CSVReader::ReadLocaTable("key, text\nk1, \"Hello, world\" \nk2,plain");
  EXPECT_EQ(t.columns, (std::vector<std::string>{"key", " text"}));
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0].cells, (std::vector<std::string>{"k1", "Hello, world"}));
  EXPECT_EQ(t.rows[1].cells, (std::vector<std::string>{"k2", "plain"}));
  // Each quote reads as a space: the text inside keeps its inner spacing.
  CsvTable spaced = CSVReader::ReadLocaTable("a,b\nx\"y\",z");
  // The cell first becomes x, space, y, space; trimming then takes off the last space.
  EXPECT_EQ(spaced.rows[0].cells[0], "x y");
}

TEST(CSVReader, KeyValuePairsNeedACommaOnEveryLine) {
  auto pairs = CSVReader::ReadKeyValuePair(" speed , 3.5 ,ignored\nname,x");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"speed", "3.5"}));
  EXPECT_EQ(pairs[1], (std::pair<std::string, std::string>{"name", "x"}));
  try {
    CSVReader::ReadKeyValuePair("a,1\nb\n", "KV");
    ADD_FAILURE() << "accepted a line without a comma";
  } catch (const DataError& e) {
    EXPECT_EQ(e.line(), 2);
  }
}

}  // namespace
