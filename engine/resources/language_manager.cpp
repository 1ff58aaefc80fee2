#include "engine/resources/language_manager.h"

#include <filesystem>
#include <pugixml.hpp>
#include <system_error>

#include "engine/platform/trace.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"
#include "engine/resources/string_table.h"

VCLanguageManager::~VCLanguageManager() { unmount(); }

pugi::xml_document* VCLanguageManager::setLanguage(const std::string& name) {
  const std::string& language = name.empty() ? defaultLanguage : name;
  if (language != currentLanguage) {
    unmount();
    mountAny(language);
  }
  if (!strings && gResourceManager) {
    if (VS_RESOURCE* resource = gResourceManager->findPlain("strings.xml")) {
      pugi::xml_document* document = resource->getXml();
      // Well-formed XML that holds no rows would show every label as its key: it is as damaged
      // as a file that does not parse.
      if (document && !firstSpreadsheetRow(*document)) {
        traceWarning("strings.xml is no spreadsheet with rows");
        document = nullptr;
      }
      if ((strings = document)) ++resource->references;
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
