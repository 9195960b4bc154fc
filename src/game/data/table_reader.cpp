#include "game/data/table_reader.h"

#include "game/data/cell_parse.h"
#include "game/data/data_error.h"

namespace game {

namespace {
std::string Found(const std::string& cell) { return ", found \"" + cell + "\""; }
}  // namespace

// Members are initialised in declaration order, so source_ has to be declared before table_, whose
// initialiser reads it.
TableReader::TableReader(std::string source, std::string_view text)
    : source_(std::move(source)), table_(CSVReader::ReadTable(text, source_)) {}

int TableReader::Require(std::string_view column) const {
  int index = table_.ColumnIndex(column);
  if (index < 0) throw DataError(source_, 1, std::string(column), "the header lacks this column");
  return index;
}

void TableReader::Fail(const CsvRow& row, int column, const std::string& problem) const {
  // An index outside the header gives an empty column name instead of a read out of range, so Fail
  // can report any index.
  std::string name = column >= 0 && static_cast<size_t>(column) < table_.columns.size()
                         ? table_.columns[static_cast<size_t>(column)]
                         : std::string();
  throw DataError(source_, row.line, std::move(name), problem);
}

void TableReader::CheckRow(const CsvRow& row) const {
  if (table_.columns.size() > 1 && row.cells.size() == 1 && row.cells[0].empty())
    throw DataError(source_, row.line, {},
                    "empty line (a table ends without a line break after its last row)");
  if (wholeRows_ && row.cells.size() < table_.columns.size())
    throw DataError(source_, row.line, table_.columns[row.cells.size()],
                    "the row ends after " + std::to_string(row.cells.size()) + " of the header's " +
                        std::to_string(table_.columns.size()) + " cells (a file cut short?)");
}

const std::string& TableReader::Text(const CsvRow& row, int column) const {
  // A row can hold fewer cells than the header: with three cells, column index 3 is reported here
  // instead of being read past the end.
  if (column < 0 || static_cast<size_t>(column) >= row.cells.size())
    Fail(row, column, "the row ends before this column");
  return row.cells[static_cast<size_t>(column)];
}

int32_t TableReader::Int(const CsvRow& row, int column) const {
  const std::string& cell = Text(row, column);
  auto value = ParseInt(cell);
  if (!value) Fail(row, column, "expected a whole number" + Found(cell));
  return *value;
}

float TableReader::Float(const CsvRow& row, int column) const {
  const std::string& cell = Text(row, column);
  auto value = ParseFloat(cell);
  if (!value) Fail(row, column, "expected a number with a point as decimal separator" + Found(cell));
  return *value;
}

bool TableReader::Bool(const CsvRow& row, int column) const {
  const std::string& cell = Text(row, column);
  auto value = ParseBool(cell);
  if (!value) Fail(row, column, "expected True or False" + Found(cell));
  return *value;
}

HeroStat TableReader::Stat(const CsvRow& row, int column) const {
  const std::string& cell = Text(row, column);
  auto value = ParseHeroStat(cell);
  if (!value) {
    std::string names;
    // Built from kAllHeroStats, so the message lists the same names that ParseHeroStat accepts.
    for (HeroStat s : kAllHeroStats) names += (names.empty() ? "" : ", ") + std::string(HeroStatName(s));
    Fail(row, column, "expected a hero stat (" + names + ")" + Found(cell));
  }
  return *value;
}

std::vector<std::string> TableReader::Ids(const CsvRow& row, int column) const {
  return SplitList(Text(row, column));
}

std::vector<int32_t> TableReader::Ints(const CsvRow& row, int column) const {
  std::vector<int32_t> values;
  for (const std::string& item : SplitList(Text(row, column))) {
    auto value = ParseInt(item);
    if (!value) Fail(row, column, "expected whole numbers separated by ':'" + Found(item));
    values.push_back(*value);
  }
  return values;
}

std::vector<std::pair<std::string, int32_t>> TableReader::Pairs(const CsvRow& row, int column) const {
  std::vector<std::pair<std::string, int32_t>> values;
  for (auto& [id, amountText] : SplitPairs(Text(row, column))) {
    // One bad amount fails the whole cell, so callers do not receive a partial list.
    auto amount = ParseInt(amountText);
    if (!amount) Fail(row, column, "expected id:amount pairs with a whole amount" + Found(amountText));
    values.emplace_back(std::move(id), *amount);
  }
  return values;
}

int32_t TableReader::Count(const CsvRow& row, int column) const {
  const int32_t value = Int(row, column);
  // Int runs first, so "x" is reported as not being a whole number, while "-2" parses and is then
  // rejected here.
  if (value < 0) Fail(row, column, "expected a count or index of at least 0" + Found(Text(row, column)));
  return value;
}

std::vector<int32_t> TableReader::Counts(const CsvRow& row, int column) const {
  std::vector<int32_t> values = Ints(row, column);
  // A cell of "3:-1" parses to 3 and -1 and fails on the second. The message shows the number, as
  // the item's text is no longer at hand.
  for (int32_t value : values)
    if (value < 0) Fail(row, column, "expected counts of at least 0 separated by ':', found " + std::to_string(value));
  return values;
}

// A negative index, a row too short for the column and an empty cell alike count as no value.
bool TableReader::HasValue(const CsvRow& row, int column) const {
  return column >= 0 && static_cast<size_t>(column) < row.cells.size() &&
         !row.cells[static_cast<size_t>(column)].empty();
}

// Without a value the caller's variable keeps what it held, so defaults must be set before the
// call. A cell with text still has to parse: "abc" fails and does not fall back to the default.
void TableReader::OptionalInt(const CsvRow& row, int column, int32_t& value) const {
  if (HasValue(row, column)) value = Int(row, column);
}

void TableReader::OptionalCount(const CsvRow& row, int column, int32_t& value) const {
  if (HasValue(row, column)) value = Count(row, column);
}

void TableReader::OptionalBool(const CsvRow& row, int column, bool& value) const {
  if (HasValue(row, column)) value = Bool(row, column);
}

}  // namespace game
