#include "tools/strings/string_sheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing above
// U+10FFFF.
bool isUtf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t continuation = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      continuation = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      continuation = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      continuation = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (text.size() - i <= continuation) return false;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) return false;
    for (std::size_t k = 2; k <= continuation; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += continuation + 1;
  }
  return true;
}

std::string decodeLineBreaks(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += value[i];
    }
  }
  return out;
}

void appendEscaped(std::string& out, const std::string& text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\n':
        out += "&#10;";
        break;
      default:
        out += c;
    }
  }
}

void appendCell(std::string& out, const std::string& text) {
  out += "<Cell><Data ss:Type=\"String\">";
  appendEscaped(out, text);
  out += "</Data></Cell>";
}

}  // namespace

void parseStringSource(const std::string& text, const std::string& sourceName, StringSources& sources) {
  std::istringstream lines(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string origin = sourceName + ":" + std::to_string(number);
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) {
      sources.errors.push_back(origin + ": expected a key, a tab and the text");
      continue;
    }
    if (!isUtf8(line)) {
      sources.errors.push_back(origin + ": not UTF-8");
      continue;
    }
    StringEntry entry{line.substr(0, tab), decodeLineBreaks(line.substr(tab + 1)), origin};
    const auto first = std::find_if(sources.entries.begin(), sources.entries.end(),
                                    [&](const StringEntry& e) { return e.key == entry.key; });
    if (first != sources.entries.end()) {
      sources.warnings.push_back(origin + ": \"" + entry.key + "\" is already given at " + first->origin +
                                 "; the first stays");
      continue;
    }
    sources.entries.push_back(std::move(entry));
  }
}

StringSources readStringSources(const std::string& folder) {
  StringSources sources;
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && it->path().extension() == ".txt") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  if (files.empty()) sources.errors.push_back(folder + ": no .txt sources");
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      sources.errors.push_back(file.string() + ": cannot be read");
      continue;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    parseStringSource(text, file.filename().string(), sources);
  }
  return sources;
}

std::string spreadsheetXml(const std::vector<StringEntry>& entries) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<?mso-application progid=\"Excel.Sheet\"?>\n"
      "<!-- Generated from tools/strings by the regenerate_strings target; edit the sources. -->\n"
      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\""
      " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
      " <Worksheet ss:Name=\"strings\">\n"
      "  <Table>\n";
  for (const StringEntry& entry : entries) {
    out += "   <Row>";
    appendCell(out, entry.key);
    appendCell(out, entry.value);
    out += "</Row>\n";
  }
  out +=
      "  </Table>\n"
      " </Worksheet>\n"
      "</Workbook>\n";
  return out;
}
