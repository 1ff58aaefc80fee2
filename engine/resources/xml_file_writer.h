// Saving an XML document so that a failed write never damages the file it replaces.
#pragma once
#include <string>

namespace pugi {
class xml_document;
}

// Writes the document (UTF-8 with a byte-order mark, tab indentation) to path + ".tmp", flushes it
// to disk and renames it over path. False when any step fails; the old file is then untouched and
// the temporary file removed.
bool saveXmlFileSafely(const pugi::xml_document& document, const std::string& path);
