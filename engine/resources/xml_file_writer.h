// Saving an XML document so that a failed write, a second game saving at the same time or a
// process killed mid-save never damages the file it replaces.
#pragma once
#include <string>

namespace pugi {
class xml_document;
}

// Writes the document (UTF-8 with a byte-order mark, tab indentation) to a temporary file of its
// own beside path (path + ".tmp" and six unique characters), flushes it to disk, renames it over
// path and flushes the folder, so that the new name survives a power loss. Temporaries that a
// killed save left behind are removed first. False when any step fails; the old file is then
// untouched, the temporary removed and the failure traced.
bool saveXmlFileSafely(const pugi::xml_document& document, const std::string& path);
