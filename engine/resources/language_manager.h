// Language folders: mounts the folder of the chosen language as a resource repository, falling
// back to the default and then the fallback language, and hands out its "strings.xml".
#pragma once
#include <string>

namespace pugi {
class xml_document;
}

class VCLanguageManager {
 public:
  VCLanguageManager() = default;
  VCLanguageManager(const VCLanguageManager&) = delete;
  VCLanguageManager& operator=(const VCLanguageManager&) = delete;
  ~VCLanguageManager();

  // "" means the default language. The "strings.xml" document of what is mounted, or null; the
  // manager holds one reference to it.
  pugi::xml_document* setLanguage(const std::string& name);
  // Mounts the language, else the default, else the fallback language.
  void mountAny(const std::string& name);
  // True when base path + name exists below Resources/ and was opened.
  bool mount(const std::string& name);
  // Gives back the cached document, frees what is unreferenced and closes the language's folder.
  void unmount();
  std::string languagePath(const std::string& name) const { return basePath + name; }

  std::string defaultLanguage;
  std::string fallbackLanguage;
  std::string currentLanguage;  // empty when none is mounted
  std::string basePath;         // prefix of every language folder, e.g. "data/"
  pugi::xml_document* strings = nullptr;
  std::string extraName;  // set by the game with the languages; not read here
};
