// The localisation string table: a spreadsheet document's rows, looked up by key.
#include <cstdint>

#include "engine/resources/string_table.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pugi::xml_document document;
  if (!fuzz_support::parse(document, fuzz_support::splitInput(data, size).text)) return 0;
  VCStringTable table;
  table.loadRows(firstSpreadsheetRow(document));
  for (const VS_STRING_ENTRY& entry : table.entries) {
    table.getWide(entry.key.c_str());
    table.getWideByString(entry.value);
  }
  table.find("");
  table.release();
  return 0;
}
