// Zip repositories: lists the entries of an archive and reads one entry by its exact name.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/platform/text_conversion.h"

// Appends every entry name in archive order (inner folders keep their "/"; folder entries are
// listed too). 0 when the archive cannot be opened, else 1.
int listZipEntries(const std::string& archivePath, VS_STRING_QUEUE& queue);

// Reads the entry whose name equals entryName byte for byte into a new buffer one byte longer than
// the entry. 1 on success (size = the entry's size), -1 when the archive cannot be opened or has no
// such entry, -108 when the entry cannot be opened, -109 when it cannot be read whole or intact.
int readZipEntry(const std::string& archivePath, const std::string& entryName, std::unique_ptr<char[]>& bytes,
                 std::size_t& size);
