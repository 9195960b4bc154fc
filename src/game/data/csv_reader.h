// Parser of the designers' comma-separated tables and of the record-separated localization files.
//
// Table grammar (ReadTable): the text is cut at every line feed; the first line is the header,
// every later line a row (an empty line too); lines are cut at every comma and each piece is
// trimmed. There is no quoting: a cell holds neither commas nor line feeds. A row may have fewer
// cells than the header (it lacks the later columns). A row with more cells than the header, or a
// header naming a column twice, is a DataError. An empty line is a row whose only cell, under the
// first column, is empty, which no loader accepts, so tables end without a final line break.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

struct CsvRow {
  int line = 0;                    // 1-based line in the text, for error messages
  std::vector<std::string> cells;  // in column order; may be shorter than the header
};

struct CsvTable {
  std::vector<std::string> columns;
  std::vector<CsvRow> rows;

  // Position of the column in the header, or -1.
  int ColumnIndex(std::string_view name) const;
  // The row's cell under that column; null when the header or the row lacks it.
  const std::string* Cell(const CsvRow& row, std::string_view column) const;
};

class CSVReader {
 public:
  // `source` names the text in errors (the resource path of the table).
  static CsvTable ReadTable(std::string_view text, const std::string& source = {});

  // The text cut at every line feed + record separator (character 30); empty pieces count.
  // Entries may therefore hold line feeds and commas.
  static std::vector<std::string> ReadPreprocessedArray(std::string_view text);

  // ReadTable with quoting: commas between double quotes stay in the cell, and each quote
  // becomes a space before the cell is trimmed. Header names are kept untrimmed.
  static CsvTable ReadLocaTable(std::string_view text, const std::string& source = {});

  // One key and value per line, from the first line on: the first two comma-separated pieces,
  // trimmed. A line without a comma is a DataError.
  static std::vector<std::pair<std::string, std::string>> ReadKeyValuePair(
      std::string_view text, const std::string& source = {});
};

// Trims the white space of C locale text (space, tab, line feed, vertical tab, form feed, CR).
std::string_view TrimWhite(std::string_view text);

}  // namespace game
