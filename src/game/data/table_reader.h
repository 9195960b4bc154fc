// Typed, checked access to the cells of one parsed table, for the data loader.
// Every failure is a DataError naming the table, the line, the column and what was expected.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/hero_stat.h"
#include "game/data/csv_reader.h"

namespace game {

class TableReader {
 public:
  // Parses `text`; `source` (the resource path) names the table in errors.
  TableReader(std::string source, std::string_view text);

  const std::string& source() const { return source_; }

  // The column's position; a header without it is a DataError.
  int Require(std::string_view column) const;
  // The column's position, or -1 when the header lacks it.
  int Find(std::string_view column) const { return table_.ColumnIndex(column); }

  // Calls fn(row) for each row in table order; an empty line is a DataError, and so is a row
  // with fewer cells than the header once RequireWholeRows is set.
  template <class Fn>
  void ForEachRow(Fn&& fn) const {
    for (const CsvRow& row : table_.rows) {
      CheckRow(row);
      fn(row);
    }
  }
  void RequireWholeRows(bool value) { wholeRows_ = value; }

  // Required cells: a row that lacks the cell, or a cell that does not read, is a DataError.
  const std::string& Text(const CsvRow& row, int column) const;
  int32_t Int(const CsvRow& row, int column) const;
  float Float(const CsvRow& row, int column) const;
  bool Bool(const CsvRow& row, int column) const;
  HeroStat Stat(const CsvRow& row, int column) const;
  std::vector<std::string> Ids(const CsvRow& row, int column) const;
  std::vector<int32_t> Ints(const CsvRow& row, int column) const;
  std::vector<std::pair<std::string, int32_t>> Pairs(const CsvRow& row, int column) const;
  // Counts and indices: whole numbers that must not be negative (a stray minus sign would
  // otherwise pass every upper bound).
  int32_t Count(const CsvRow& row, int column) const;
  std::vector<int32_t> Counts(const CsvRow& row, int column) const;

  // Optional cells (column may be -1): read only when the cell is present and not empty;
  // otherwise `value` keeps its default. A present cell that does not read is still an error.
  void OptionalInt(const CsvRow& row, int column, int32_t& value) const;
  void OptionalCount(const CsvRow& row, int column, int32_t& value) const;
  void OptionalBool(const CsvRow& row, int column, bool& value) const;
  bool HasValue(const CsvRow& row, int column) const;

  [[noreturn]] void Fail(const CsvRow& row, int column, const std::string& problem) const;

 private:
  void CheckRow(const CsvRow& row) const;

  std::string source_;
  CsvTable table_;
  bool wholeRows_ = false;
};

}  // namespace game
