// The resource manager: the main repository (the files of Resources/ itself) and the named
// repositories (folders and zip archives below it), resources found by name, acquired by
// reference and freed by collection passes.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/resource.h"

namespace pugi {
class xml_document;
}

// Records by entry name, ordered byte-wise.
using VS_RESOURCE_MAP = std::map<std::string, std::unique_ptr<VS_RESOURCE>>;

class VCResourceRepository {
 public:
  std::string name;  // the path below Resources/, or a zip archive's name
  VS_RESOURCE_MAP resources;
  // Closed while a record was still loaded; kept until a later close finds all of them unloaded.
  bool closing = false;
};

class VCResourceManager {
 public:
  // Records for the plain files of Resources/ that no open repository has: 1, or 0 with none.
  int openMain();
  // 1 opened, -110 open already with as many entries, -1 missing or nothing listed.
  int openNamed(const std::string& name);
  // True when the main map is empty afterwards (loaded records wait for a collection).
  bool closeMain();
  // Always true; a repository with a loaded record stays, marked closing.
  bool closeNamed(const std::string& name);

  // "repository entry" or a plain name; null when unknown.
  VS_RESOURCE* find(const std::string& name);
  // The main map first, then every open repository in the order they were opened.
  VS_RESOURCE* findPlain(const std::string& name);
  // The repository of exactly that name, also when it is closing.
  VCResourceRepository* findRepository(const std::string& name);
  // The record whose loaded form is that pointer, in any repository, or null.
  VS_RESOURCE* findByData(const void* data);
  // Frees every unreferenced loaded form; the number of records released.
  int collectUnused();

  VS_RESOURCE_MAP mainResources;
  std::vector<std::unique_ptr<VCResourceRepository>> repositories;  // in the order they were opened
};

// The one manager, between createResourceManager and destroyResourceManager.
extern VCResourceManager* gResourceManager;
void createResourceManager();
// Drops every record without asking the renderer or the sound system (both are gone by then).
void destroyResourceManager();
// Fills the frame's seams with the functions above and appReleaseResourceByKind.
void installResourceManagerModule();

// Null name -1; "" the main repository (1 or 0); else a named one (1, -110 or -1).
int openRepository(const char* name);
// Null name true; "" the main repository (true when it is empty afterwards); else true.
bool closeRepository(const char* name);
// The document of the named resource with one more reference, or null.
pugi::xml_document* getXmlResource(const std::string& name);
// One reference less; true when the references have dropped to 0 or below. Frees nothing.
bool releaseResource(const void* data);
// As releaseResource, but false for the default texture, which is never released.
bool releaseTexture(VS_TEXTURE* texture);
int collectUnusedResources();
// The frame's release slot: a texture through releaseTexture, a document through
// releaseResource; other kinds and unknown pointers are left alone. 0.
int appReleaseResourceByKind(std::intptr_t data);
