// A resource record: one known file of a repository, its bytes loaded on demand and kept in the
// form its users asked for until a collection pass frees it.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

enum VE_RESOURCE_KIND : int {
  RESOURCE_NOTHING = 0,
  RESOURCE_BYTES = 1,
  RESOURCE_TEXTURE = 2,
  RESOURCE_SOUND = 3,
  RESOURCE_XML = 4,
};

struct VS_RESOURCE {
  std::string entryName;       // inside its repository; a zip entry keeps its inner folders
  std::string repositoryPath;  // relative to Resources/; empty for the main repository
  std::size_t size = 0;        // of the loaded bytes
  void* data = nullptr;        // the loaded form, by kind
  int references = 0;
  int kind = RESOURCE_NOTHING;
  bool loaded = false;            // data holds a converted form (texture, sound or XML document)
  bool markedForRemoval = false;  // its repository is closing; delete once unreferenced

  // Reads the bytes (kind 1): 1, or -1 missing, -108 cannot be opened, -109 cannot be read.
  // The record is unchanged by a failure. The buffer holds one byte more than the data.
  int loadBytes();
  // Frees raw bytes (kind 1) and clears the kind; other kinds are left alone.
  void freeBytes();

 private:
  std::unique_ptr<char[]> bytes_;  // the raw bytes while kind is 1
};
