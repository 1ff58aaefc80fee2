// The localisation string table: rows of a spreadsheet saved as XML, one key and one value
// column, looked up by exact key.
#pragma once
#include <pugixml.hpp>
#include <string>
#include <vector>

struct VS_STRING_ENTRY {
  int row = 0;  // from 1
  std::string key = "Value not loaded";
  std::string value = "Value not loaded";
};

class VCStringTable {
 public:
  explicit VCStringTable(int keyColumn = 1, int valueColumn = 2)
      : keyColumn(keyColumn), valueColumn(valueColumn) {}

  // Appends one entry per row, from this "Row" element through its following siblings. Cells are
  // counted by position; the cell index attribute is not read.
  void loadRows(pugi::xml_node firstRow);
  // The value of the first row with exactly this key, or the key itself.
  const char* find(const char* key) const;
  std::wstring getWide(const char* key) const;
  std::wstring getWideByString(const std::string& key) const;
  void release();

  std::vector<VS_STRING_ENTRY> entries;  // in row order
  int count = 0;
  int keyColumn;    // 1-based cell position
  int valueColumn;  // 1-based cell position
};

// The first "Row" of the first table of the first worksheet of a spreadsheet document, or an
// empty node. The four elements are found by their local names in the spreadsheet namespace,
// with or without a prefix; other elements before them are skipped.
pugi::xml_node firstSpreadsheetRow(const pugi::xml_document& document);
