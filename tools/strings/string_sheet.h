// The English texts' plain sources (tools/strings/<language>/<area>.txt) and the spreadsheet XML
// the game's string table reads, one row per text: key in the first cell, text in the second.
#pragma once
#include <string>
#include <vector>

struct StringEntry {
  std::string key;
  std::string value;   // line breaks already decoded
  std::string origin;  // "file:line", for messages
};

struct StringSources {
  std::vector<StringEntry> entries;   // in file-name order, then line order; each key once
  std::vector<std::string> errors;    // lines that cannot be read: nothing may be written
  std::vector<std::string> warnings;  // later repeats of a key, left out (the first stays)
};

// One source: `key<TAB>value` a line, `\n` in a value for a line break, `#` lines and empty lines
// skipped. A line without a tab, with an empty key or with bytes that are not UTF-8 is an error.
void parseStringSource(const std::string& text, const std::string& sourceName, StringSources& sources);
// Every "*.txt" of the folder in byte-wise name order; an error when there is none.
StringSources readStringSources(const std::string& folder);
// The Workbook / Worksheet / Table / Row / Cell / Data document, UTF-8, with &, < and > escaped
// and line breaks written as character references.
std::string spreadsheetXml(const std::vector<StringEntry>& entries);
