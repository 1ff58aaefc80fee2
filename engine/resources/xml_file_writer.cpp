#include "engine/resources/xml_file_writer.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>
#include <system_error>

namespace fs = std::filesystem;

bool saveXmlFileSafely(const pugi::xml_document& document, const std::string& path) {
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  pugi::xml_writer_file writer(file);
  document.save(writer, "\t", pugi::format_default | pugi::format_write_bom, pugi::encoding_utf8);
  // On disk before the rename, so that a crash leaves either the old file or the new one.
  const bool written = std::fflush(file) == 0 && !std::ferror(file) && fsync(fileno(file)) == 0;
  const bool closed = std::fclose(file) == 0;
  std::error_code error;
  if (!written || !closed) {
    fs::remove(fs::path(temporary), error);
    return false;
  }
  fs::rename(fs::path(temporary), fs::path(path), error);
  if (error) {
    fs::remove(fs::path(temporary), error);
    return false;
  }
  return true;
}
