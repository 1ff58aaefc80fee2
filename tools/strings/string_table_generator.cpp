// Writes the game's string table from its plain sources.
//
//   string_table_generator --in tools/strings/en --out Resources/data/en/strings.xml
//
// Every "*.txt" of the folder is read in name order; a line that cannot be read stops the tool
// before anything is written.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/strings/string_sheet.h"

int main(int argc, char** argv) {
  std::string in, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--in") == 0) in = argv[i + 1];
    if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
  }
  if (in.empty() || out.empty()) {
    std::fprintf(stderr, "usage: string_table_generator --in SOURCE_FOLDER --out strings.xml\n");
    return 2;
  }
  const StringSources sources = readStringSources(in);
  for (const std::string& warning : sources.warnings) std::fprintf(stderr, "warning: %s\n", warning.c_str());
  for (const std::string& error : sources.errors) std::fprintf(stderr, "error: %s\n", error.c_str());
  if (!sources.errors.empty()) return 1;
  const std::string xml = spreadsheetXml(sources.entries);
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file.write(xml.data(), static_cast<std::streamsize>(xml.size()));
  file.close();
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("wrote %zu texts to %s\n", sources.entries.size(), out.c_str());
  return 0;
}
