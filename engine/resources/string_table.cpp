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

constexpr const char* kSpreadsheetNamespace = "urn:schemas-microsoft-com:office:spreadsheet";

// The namespace of an element's name: the nearest declaration of its prefix (or of the default
// namespace when it has none) on the element or an ancestor; empty when none is declared.
std::string namespaceOf(pugi::xml_node element) {
  const char* name = element.name();
  const char* colon = std::strchr(name, ':');
  const std::string declaration = colon ? "xmlns:" + std::string(name, colon) : std::string("xmlns");
  for (pugi::xml_node node = element; node.type() == pugi::node_element; node = node.parent())
    if (const pugi::xml_attribute a = node.attribute(declaration.c_str())) return a.value();
  return std::string();
}

// An element of the spreadsheet namespace with this local name, prefixed or not. A name without a
// prefix and without any namespace declaration counts too: tables were written that way.
bool isSpreadsheetElement(pugi::xml_node node, const char* localName) {
  if (node.type() != pugi::node_element) return false;
  const char* name = node.name();
  const char* colon = std::strchr(name, ':');
  if (std::strcmp(colon ? colon + 1 : name, localName) != 0) return false;
  const std::string space = namespaceOf(node);
  return space == kSpreadsheetNamespace || (space.empty() && !colon);
}

// The first child that is a spreadsheet element of this local name; other elements are skipped
// (spreadsheet programs put settings and styles before the worksheet).
pugi::xml_node spreadsheetChild(pugi::xml_node parent, const char* localName) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
    if (isSpreadsheetElement(child, localName)) return child;
  return pugi::xml_node();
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
  if (!isSpreadsheetElement(workbook, "Workbook")) return pugi::xml_node();
  return spreadsheetChild(spreadsheetChild(spreadsheetChild(workbook, "Worksheet"), "Table"), "Row");
}
