/*
 * Cuts text into lines and lines into cells, copying each cell so that results do not depend on
 * the input buffer. Both table readers share ReadTableImpl and differ only in the quoting flag,
 * which also decides whether header names are trimmed. Line numbers travel with the rows so that
 * errors found later can still name a line. The record-separated format bypasses the line and cell
 * cutters.
 */
#include "game/data/csv_reader.h"

#include "game/data/data_error.h"

namespace game {

namespace {

constexpr char kLineFeed = '\n';
constexpr char kComma = ',';
constexpr char kQuote = '"';
constexpr char kRecordSeparator = '\x1e';

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Calls fn(line, lineNumber) for every piece between line feeds, empty ones included.
template <class Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
  int number = 1;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(kLineFeed, start);
    if (end == std::string_view::npos) {
      fn(text.substr(start), number);
      return;
    }
    fn(text.substr(start, end - start), number);
    start = end + 1;
    ++number;
  }
}

// Cuts at every comma; quoted commas survive when `quoting` (quotes then read as spaces).
void SplitCells(std::string_view line, bool quoting, bool trim, std::vector<std::string>& out) {
  out.clear();
  if (!quoting || line.find(kQuote) == std::string_view::npos) {
    size_t start = 0;
    for (;;) {
      size_t end = line.find(kComma, start);
      // A length of npos makes substr take the rest of the line, which is the last cell.
      std::string_view piece = line.substr(start, end == std::string_view::npos ? end : end - start);
      out.emplace_back(trim ? TrimWhite(piece) : piece);
      if (end == std::string_view::npos) return;
      start = end + 1;
    }
  }
  std::string cell;
  // Quotes only toggle this flag, and lines are cut beforehand, so a quoted cell cannot span
  // lines. With trimming, a,"b,c",d gives a then b,c then d. An unclosed quote keeps the remaining
  // commas in one cell.
  bool inside = false;
  auto flush = [&] {
    out.emplace_back(trim ? std::string(TrimWhite(cell)) : cell);
    cell.clear();
  };
  for (char c : line) {
    if (c == kQuote) {
      inside = !inside;
      cell += ' ';
    } else if (c == kComma && !inside) {
      flush();
    } else {
      cell += c;
    }
  }
  // The last cell has no comma after it, so it is flushed here, even when empty.
  flush();
}

CsvTable ReadTableImpl(std::string_view text, const std::string& source, bool quoting) {
  CsvTable table;
  std::vector<std::string> cells;
  ForEachLine(text, [&](std::string_view line, int number) {
    // The header must come first, because the cell limit of later lines is the number of its
    // columns.
    if (number == 1) {
      // Locale tables keep their header names as written.
      SplitCells(line, quoting, !quoting, table.columns);
      for (size_t i = 0; i < table.columns.size(); ++i)
        for (size_t j = 0; j < i; ++j)
          if (table.columns[i] == table.columns[j])
            throw DataError(source, 1, table.columns[i], "the header names this column twice");
      return;
    }
    SplitCells(line, quoting, true, cells);
    if (cells.size() > table.columns.size())
      throw DataError(source, number, {},
                      "expected at most " + std::to_string(table.columns.size()) +
                          " cells (one per header column), found " + std::to_string(cells.size()));
    table.rows.push_back(CsvRow{number, std::move(cells)});
    cells = {};
  });
  return table;
}

}  // namespace

std::string_view TrimWhite(std::string_view text) {
  // Text made only of white space brings both ends together and returns an empty view. The result
  // points into the caller's text.
  size_t b = 0, e = text.size();
  while (b < e && IsWhite(text[b])) ++b;
  while (e > b && IsWhite(text[e - 1])) --e;
  return text.substr(b, e - b);
}

int CsvTable::ColumnIndex(std::string_view name) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string* CsvTable::Cell(const CsvRow& row, std::string_view column) const {
  int index = ColumnIndex(column);
  // Under header a,b,c the row "1,2" has no c and gives null, while "1,2," gives a pointer to an
  // empty cell.
  if (index < 0 || static_cast<size_t>(index) >= row.cells.size()) return nullptr;
  return &row.cells[static_cast<size_t>(index)];
}

CsvTable CSVReader::ReadTable(std::string_view text, const std::string& source) {
  return ReadTableImpl(text, source, false);
}

CsvTable CSVReader::ReadLocaTable(std::string_view text, const std::string& source) {
  return ReadTableImpl(text, source, true);
}

std::vector<std::string> CSVReader::ReadPreprocessedArray(std::string_view text) {
  // The explicit length covers both characters. A line feed alone does not cut, so "A\n\x1eB\nC"
  // gives "A" and "B\nC".
  static constexpr std::string_view kSeparator{"\n\x1e", 2};
  static_assert(kSeparator[1] == kRecordSeparator);
  std::vector<std::string> entries;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(kSeparator, start);
    if (end == std::string_view::npos) {
      entries.emplace_back(text.substr(start));
      return entries;
    }
    entries.emplace_back(text.substr(start, end - start));
    start = end + kSeparator.size();
  }
}

std::vector<std::pair<std::string, std::string>> CSVReader::ReadKeyValuePair(std::string_view text,
                                                                             const std::string& source) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::vector<std::string> cells;
  ForEachLine(text, [&](std::string_view line, int number) {
    SplitCells(line, false, true, cells);
    // Blank lines fail here too, including the one after a final line feed. Pieces past the second
    // are ignored.
    if (cells.size() < 2) throw DataError(source, number, {}, "expected a key and a value separated by a comma");
    pairs.emplace_back(std::move(cells[0]), std::move(cells[1]));
  });
  return pairs;
}

}  // namespace game
