#include "engine/resources/language_manager.h"

#include <filesystem>
#include <system_error>

#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"

VCLanguageManager::~VCLanguageManager() { unmount(); }

pugi::xml_document* VCLanguageManager::setLanguage(const std::string& name) {
  const std::string& language = name.empty() ? defaultLanguage : name;
  if (language != currentLanguage) {
    unmount();
    mountAny(language);
  }
  if (!strings && gResourceManager) {
    if (VS_RESOURCE* resource = gResourceManager->findPlain("strings.xml")) {
      if ((strings = resource->getXml())) ++resource->references;
    }
  }
  return strings;
}

void VCLanguageManager::mountAny(const std::string& name) {
  if (!mount(name) && !mount(defaultLanguage)) mount(fallbackLanguage);
}

bool VCLanguageManager::mount(const std::string& name) {
  // An empty name would mount the base folder itself as a language.
  if (name.empty()) return false;
  std::error_code error;
  if (!std::filesystem::exists(getAppPaths().resourcesFolder + languagePath(name), error)) return false;
  openRepository(languagePath(name).c_str());
  currentLanguage = name;
  return true;
}

void VCLanguageManager::unmount() {
  // The cached table goes also when no language folder was mounted (it came from another
  // repository), so that the next language's own table is looked up afresh.
  if (strings) {
    releaseResource(strings);
    strings = nullptr;
  }
  if (currentLanguage.empty()) return;
  collectUnusedResources();
  closeRepository(languagePath(currentLanguage).c_str());
  currentLanguage.clear();
}
