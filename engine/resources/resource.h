// A resource record: one known file of a repository, its bytes loaded on demand and kept in the
// form its users asked for until a collection pass frees it.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace pugi {
class xml_document;
}
struct VS_TEXTURE;
class VCSound;

enum VE_RESOURCE_KIND : int {
  RESOURCE_NOTHING = 0,
  RESOURCE_BYTES = 1,
  RESOURCE_TEXTURE = 2,
  RESOURCE_SOUND = 3,
  RESOURCE_XML = 4,
};

struct VS_RESOURCE {
  VS_RESOURCE();
  ~VS_RESOURCE();
  VS_RESOURCE(const VS_RESOURCE&) = delete;
  VS_RESOURCE& operator=(const VS_RESOURCE&) = delete;

  std::string entryName;       // inside its repository; a zip entry keeps its inner folders
  std::string repositoryPath;  // relative to Resources/; empty for the main repository
  std::size_t size = 0;        // of the loaded bytes
  void* data = nullptr;        // the loaded form, by kind
  int references = 0;
  int kind = RESOURCE_NOTHING;
  bool loaded = false;            // data holds a converted form (texture, sound or XML document)
  bool markedForRemoval = false;  // its repository is closing; delete once unreferenced

  // The name it is found by: "folder entry", or the entry alone in the main repository.
  std::string name() const { return repositoryPath.empty() ? entryName : repositoryPath + " " + entryName; }

  // Reads the bytes (kind 1): 1, or -1 missing, -108 cannot be opened, -109 cannot be read.
  // The record is unchanged by a failure. The buffer holds one byte more than the data.
  int loadBytes();
  // Frees raw bytes (kind 1) and clears the kind; other kinds are left alone.
  void freeBytes();

  // The parsed document (owned by the record), or null when unreadable or malformed.
  pugi::xml_document* getXml();
  // The texture, or the renderer's default texture when the bytes cannot be read; null only
  // without a renderer.
  VS_TEXTURE* getTexture();
  // The sound decoding the record's bytes, or null.
  VCSound* getSound(bool streamed, int bufferCount);
  // Frees the loaded form when nobody references it: false while referenced, else true.
  bool release();

 private:
  // Another form already held; a record holds one form at a time.
  bool holdsOtherForm(int wanted) const { return loaded && kind != wanted; }

  std::unique_ptr<char[]> bytes_;  // the raw bytes (kind 1), and a sound's bytes (kind 3)
  std::unique_ptr<pugi::xml_document> document_;
};

// A new unloaded record of the main repository with that entry name.
std::unique_ptr<VS_RESOURCE> newResource(const std::string& entryName);
