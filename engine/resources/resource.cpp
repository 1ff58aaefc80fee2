#include "engine/resources/resource.h"

#include <filesystem>
#include <new>
#include <pugixml.hpp>
#include <system_error>
#include <utility>

#include "engine/resources/compressed_file.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_services.h"
#include "engine/resources/zip_archive.h"

namespace fs = std::filesystem;

VS_RESOURCE::VS_RESOURCE() = default;

// Only memory of its own is freed here: a texture or sound still held belongs to the renderer or
// the sound system, which free their own at shutdown before the records go.
VS_RESOURCE::~VS_RESOURCE() = default;

std::unique_ptr<VS_RESOURCE> newResource(const std::string& entryName) {
  auto resource = std::make_unique<VS_RESOURCE>();
  resource->entryName = entryName;
  return resource;
}

int VS_RESOURCE::loadBytes() {
  const std::string path = getAppPaths().resourcesFolder + repositoryPath;
  std::error_code error;
  const fs::file_status status = fs::status(fs::path(path), error);
  if (error || !fs::exists(status)) return -1;
  std::unique_ptr<char[]> buffer;
  std::size_t loadedSize = 0;
  if (fs::is_regular_file(status)) {
    const int result = readZipEntry(path, entryName, buffer, loadedSize);
    if (result != 1) return result;
  } else if (fs::is_directory(status)) {
    VCCompressedFile file;
    if (!file.open(path + "/" + entryName)) return -108;
    // A header claiming more than the file could hold is refused before anything is allocated.
    if (!file.lengthFits()) return -109;
    const std::size_t length = file.length();
    buffer.reset(new (std::nothrow) char[length + 1]);
    if (!buffer || !file.read(buffer.get(), length)) return -109;
    buffer[length] = 0;
    // The terminator counts in the size of a file read from a folder.
    loadedSize = length + 1;
  } else {
    return -1;
  }
  bytes_ = std::move(buffer);
  data = bytes_.get();
  size = loadedSize;
  kind = RESOURCE_BYTES;
  return 1;
}

void VS_RESOURCE::freeBytes() {
  if (kind != RESOURCE_BYTES) return;
  bytes_.reset();
  data = nullptr;
  kind = RESOURCE_NOTHING;
}

pugi::xml_document* VS_RESOURCE::getXml() {
  if (loaded && kind == RESOURCE_XML) return document_.get();
  if (holdsOtherForm(RESOURCE_XML) || loadBytes() != 1) return nullptr;
  auto document = std::make_unique<pugi::xml_document>();
  const pugi::xml_parse_result parsed = document->load_buffer(data, size);
  freeBytes();
  if (!parsed) return nullptr;
  document_ = std::move(document);
  data = document_.get();
  kind = RESOURCE_XML;
  loaded = true;
  references = 0;
  return document_.get();
}

VS_TEXTURE* VS_RESOURCE::getTexture() {
  if (loaded && kind == RESOURCE_TEXTURE) return static_cast<VS_TEXTURE*>(data);
  VIResourceTextures* textures = gResourceTextures;
  if (!textures) return nullptr;
  if (holdsOtherForm(RESOURCE_TEXTURE)) return textures->defaultTexture();
  // An image packed into an atlas is drawn from there; its own file is what stands in without one.
  VS_TEXTURE* texture = textures->atlasRegion(name());
  if (!texture) {
    if (loadBytes() != 1) return textures->defaultTexture();
    // An image that cannot be decoded comes back as the default texture and is kept as this one.
    texture = textures->loadTextureMemory(data, size);
  }
  freeBytes();
  data = texture;
  kind = RESOURCE_TEXTURE;
  loaded = true;
  return texture;
}

VCSound* VS_RESOURCE::getSound(bool streamed, int bufferCount) {
  if (loaded && kind == RESOURCE_SOUND) return static_cast<VCSound*>(data);
  if (!gResourceSounds || holdsOtherForm(RESOURCE_SOUND) || loadBytes() != 1) return nullptr;
  VCSound* sound = gResourceSounds->createSound(data, size, bufferCount, streamed);
  if (!sound) {
    freeBytes();
    return nullptr;
  }
  // "streamed" asks for the sound decoded whole. It decodes from bytes_, which stay until the
  // sound is deleted.
  data = sound;
  kind = RESOURCE_SOUND;
  loaded = true;
  return sound;
}

bool VS_RESOURCE::release() {
  if (references > 0) return false;
  if (!loaded) return true;
  switch (kind) {
    case RESOURCE_TEXTURE: {
      VS_TEXTURE* texture = static_cast<VS_TEXTURE*>(data);
      VIResourceTextures* textures = gResourceTextures;
      if (textures && texture != textures->defaultTexture()) textures->releaseTexture(texture);
      break;
    }
    case RESOURCE_SOUND:
      if (gResourceSounds) gResourceSounds->deleteSound(static_cast<VCSound*>(data));
      break;
    default:
      break;
  }
  bytes_.reset();
  document_.reset();
  size = 0;
  data = nullptr;
  references = 0;
  kind = RESOURCE_NOTHING;
  loaded = false;
  return true;
}
