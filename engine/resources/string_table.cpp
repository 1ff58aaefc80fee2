#include "engine/resources/string_table.h"

#include <cstring>

#include "engine/platform/text_conversion.h"
#include "engine/platform/trace.h"

namespace {

// The text of a cell: the first text or character-data child of its first child ("Data").
std::string cellText(pugi::xml_node cell) {
  for (pugi::xml_node node = cell.first_child().first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return node.value();
  }
  return std::string();
}

}  // namespace

void VCStringTable::loadRows(pugi::xml_node firstRow) {
  int rowNumber = 1;
  for (pugi::xml_node row = firstRow; row; row = row.next_sibling(), ++rowNumber) {
    VS_STRING_ENTRY entry;
    entry.row = rowNumber;
    int cellNumber = 1;
    for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling(), ++cellNumber) {
      if (cellNumber == keyColumn) entry.key = cellText(cell);
      if (cellNumber == valueColumn) entry.value = cellText(cell);
    }
    entries.push_back(std::move(entry));
  }
  count = static_cast<int>(entries.size());
}

const char* VCStringTable::find(const char* key) const {
  if (!key) return "";
  for (const VS_STRING_ENTRY& entry : entries)
    if (entry.key == key) return entry.value.c_str();
  traceWarning("no translation for \"%s\": the key is shown", key);
  return key;
}

std::wstring VCStringTable::getWide(const char* key) const { return utf8ToWide(find(key)); }

std::wstring VCStringTable::getWideByString(const std::string& key) const { return getWide(key.c_str()); }

void VCStringTable::release() {
  entries.clear();
  count = 0;
}

pugi::xml_node firstSpreadsheetRow(const pugi::xml_document& document) {
  const pugi::xml_node workbook = document.document_element();
  if (std::strcmp(workbook.name(), "Workbook") != 0) return pugi::xml_node();
  return workbook.child("Worksheet").child("Table").child("Row");
}
