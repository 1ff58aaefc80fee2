#include "engine/resources/resource_manager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/platform/app_frame.h"
#include "engine/platform/text_conversion.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_services.h"
#include "engine/resources/zip_archive.h"

namespace fs = std::filesystem;

VCResourceManager* gResourceManager = nullptr;

namespace {

std::unique_ptr<VCResourceManager> gResourceManagerInstance;

VS_RESOURCE* findIn(VS_RESOURCE_MAP& resources, const std::string& name) {
  const auto found = resources.find(name);
  return found == resources.end() ? nullptr : found->second.get();
}

bool anyLoaded(const VS_RESOURCE_MAP& resources) {
  return std::any_of(resources.begin(), resources.end(),
                     [](const auto& entry) { return entry.second->loaded; });
}

}  // namespace

int VCResourceManager::openMain() {
  VS_STRING_QUEUE names;
  listFolder(getAppPaths().resourcesFolder, LIST_FILES, "*", names);
  if (names.empty()) return 0;
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    // A record kept loaded by an earlier close is taken back rather than replaced and lost.
    if (VS_RESOURCE* kept = findIn(mainResources, *name)) {
      kept->markedForRemoval = false;
      continue;
    }
    if (!findPlain(*name)) mainResources[*name] = newResource(*name);
  }
  if (mainResources.empty()) gEngineMessage = "Main repository is empty";
  appRaise(AppEvent::ENGINE_MESSAGE);
  return 1;
}

int VCResourceManager::openNamed(const std::string& name) {
  const std::string path = getAppPaths().resourcesFolder + name;
  std::error_code error;
  const fs::file_status status = fs::status(fs::path(path), error);
  if (error || !fs::exists(status)) return -1;
  VS_STRING_QUEUE names;
  if (fs::is_regular_file(status)) {
    if (sniffFileType(path) == kZipSignature) listZipEntries(path, names);
  } else if (fs::is_directory(status)) {
    listFolder(path, LIST_FILES, "*", names);
  }
  if (names.empty()) return -1;
  VCResourceRepository* repository = findRepository(name);
  if (repository && repository->closing) {
    // Opened again before the close could finish: it is a live repository once more.
    repository->closing = false;
  } else if (repository) {
    if (names.size() == repository->resources.size()) return -110;
  } else {
    repositories.push_back(std::make_unique<VCResourceRepository>());
    repository = repositories.back().get();
    repository->name = name;
  }
  for (auto entry = names.rbegin(); entry != names.rend(); ++entry) {
    // An existing record of that name is the same file; keeping it keeps a referenced form
    // reachable instead of orphaning it.
    std::unique_ptr<VS_RESOURCE>& slot = repository->resources[*entry];
    if (slot) continue;
    slot = newResource(*entry);
    slot->repositoryPath = name;
  }
  return 1;
}

bool VCResourceManager::closeMain() {
  for (auto it = mainResources.begin(); it != mainResources.end();) {
    it->second->markedForRemoval = true;
    if (!it->second->loaded)
      it = mainResources.erase(it);
    else
      ++it;
  }
  return mainResources.empty();
}

bool VCResourceManager::closeNamed(const std::string& name) {
  VCResourceRepository* repository = findRepository(name);
  if (!repository) return true;
  repository->closing = true;
  if (!anyLoaded(repository->resources)) {
    repositories.erase(std::find_if(repositories.begin(), repositories.end(),
                                    [repository](const auto& open) { return open.get() == repository; }));
  }
  return true;
}

VS_RESOURCE* VCResourceManager::find(const std::string& name) {
  if (name.empty()) return nullptr;
  const VS_STRING_QUEUE parts = splitString(name, ' ');
  if (parts.size() == 2) {
    VCResourceRepository* repository = findRepository(parts[0]);
    // A closing repository is as good as closed: what replaced it must win.
    if (repository && !repository->closing) return findIn(repository->resources, parts[1]);
    return findPlain(name);
  }
  if (parts.size() == 1) return findPlain(name);
  return nullptr;
}

VS_RESOURCE* VCResourceManager::findPlain(const std::string& name) {
  VS_RESOURCE* resource = findIn(mainResources, name);
  if (resource && !resource->markedForRemoval) return resource;
  for (const auto& repository : repositories) {
    if (repository->closing) continue;
    if ((resource = findIn(repository->resources, name))) return resource;
  }
  return nullptr;
}

VCResourceRepository* VCResourceManager::findRepository(const std::string& name) {
  for (const auto& repository : repositories)
    if (repository->name == name) return repository.get();
  return nullptr;
}

VS_RESOURCE* VCResourceManager::findByData(const void* data) {
  if (!data) return nullptr;
  for (const auto& entry : mainResources)
    if (entry.second->data == data) return entry.second.get();
  for (const auto& repository : repositories)
    for (const auto& entry : repository->resources)
      if (entry.second->data == data) return entry.second.get();
  return nullptr;
}

int VCResourceManager::collectUnused() {
  int released = 0;
  for (auto it = repositories.begin(); it != repositories.end();) {
    VCResourceRepository& repository = **it;
    for (const auto& entry : repository.resources)
      if (entry.second->release()) ++released;
    if (repository.closing && repository.resources.empty())
      it = repositories.erase(it);
    else
      ++it;
  }
  for (auto it = mainResources.begin(); it != mainResources.end();) {
    const bool freed = it->second->release();
    if (freed) ++released;
    if (freed && it->second->markedForRemoval)
      it = mainResources.erase(it);
    else
      ++it;
  }
  return released;
}

void createResourceManager() {
  if (!gResourceManagerInstance) gResourceManagerInstance = std::make_unique<VCResourceManager>();
  gResourceManager = gResourceManagerInstance.get();
}

void destroyResourceManager() {
  gResourceManager = nullptr;
  gResourceManagerInstance.reset();
}

void installResourceManagerModule() {
  gEngineModules.createResourceManager = &createResourceManager;
  gEngineModules.destroyResourceManager = &destroyResourceManager;
  gEngineModules.releaseResource = &appReleaseResourceByKind;
}

int openRepository(const char* name) {
  if (!name || !gResourceManager) return -1;
  if (*name == '\0') return gResourceManager->openMain();
  return gResourceManager->openNamed(name);
}

bool closeRepository(const char* name) {
  if (!name || !gResourceManager) return true;
  if (*name == '\0') return gResourceManager->closeMain();
  return gResourceManager->closeNamed(name);
}

pugi::xml_document* getXmlResource(const std::string& name) {
  VS_RESOURCE* resource = gResourceManager ? gResourceManager->find(name) : nullptr;
  pugi::xml_document* document = resource ? resource->getXml() : nullptr;
  if (document) ++resource->references;
  return document;
}

bool releaseResource(const void* data) {
  VS_RESOURCE* resource = gResourceManager ? gResourceManager->findByData(data) : nullptr;
  if (!resource) return false;
  return --resource->references <= 0;
}

bool releaseTexture(VS_TEXTURE* texture) {
  VIResourceTextures* textures = gResourceTextures;
  if (!texture || (textures && texture == textures->defaultTexture())) return false;
  return releaseResource(texture);
}

int collectUnusedResources() { return gResourceManager ? gResourceManager->collectUnused() : 0; }

int appReleaseResourceByKind(std::intptr_t data) {
  VS_RESOURCE* resource =
      gResourceManager ? gResourceManager->findByData(reinterpret_cast<void*>(data)) : nullptr;
  if (!resource) return 0;
  if (resource->kind == RESOURCE_TEXTURE)
    releaseTexture(static_cast<VS_TEXTURE*>(resource->data));
  else if (resource->kind == RESOURCE_XML)
    releaseResource(resource->data);
  return 0;
}
