// What the level scene's texture atlas holds and where it is written: one table that the atlas
// builder and the data tests both read, so that a new gameplay texture cannot be left out.
#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

inline constexpr const char* kSceneAtlasTexture = "data/share/gameplay scene_atlas.png";
inline constexpr const char* kSceneAtlasDescription = "data/share/gameplay scene_atlas.xml";

// Every PNG of these folders goes in, but for the exclusions below.
inline constexpr const char* kSceneAtlasFolders[] = {"data/share/gameplay"};

inline constexpr const char* kSceneAtlasExclusions[] = {
    "data/share/gameplay level_background.png",  // the 1024x768 backdrop, drawn on its own
    "data/share/gameplay particle_soft.png",     // particles are point sprites: a whole texture each
    "data/share/gameplay particle_spark.png",    // likewise
    "data/share/gameplay scene_atlas.png",       // the atlas itself
};

// Images from elsewhere that the scene draws every frame.
inline constexpr const char* kSceneAtlasExtras[] = {
    "data/share/font font_clue.png",        // the clue numbers and the money
    "data/share/font font_clue_large.png",  // the clue numbers of the larger cells
    "data/share/font font_small.png",       // the selection's cell count
};

// A resource name ("folder file") as a path under the data root.
inline std::filesystem::path resourcePath(const std::filesystem::path& resources, const std::string& name) {
  const std::size_t space = name.find(' ');
  if (space == std::string::npos) return resources / name;
  return resources / name.substr(0, space) / name.substr(space + 1);
}

// The resource names of every image the atlas holds, sorted. False, with the folder named in `error`,
// when a folder cannot be listed.
inline bool sceneAtlasSources(const std::filesystem::path& resources, std::vector<std::string>& names,
                              std::string& error) {
  names.clear();
  for (const char* folder : kSceneAtlasFolders) {
    const std::filesystem::path path = resources / folder;
    std::error_code code;
    for (std::filesystem::directory_iterator entry(path, code), end; !code && entry != end;
         entry.increment(code)) {
      if (entry->path().extension() != ".png") continue;
      const std::string name = std::string(folder) + " " + entry->path().filename().string();
      if (std::find(std::begin(kSceneAtlasExclusions), std::end(kSceneAtlasExclusions), name) ==
          std::end(kSceneAtlasExclusions))
        names.push_back(name);
    }
    if (code) {
      error = "cannot list " + path.string() + ": " + code.message();
      return false;
    }
  }
  names.insert(names.end(), std::begin(kSceneAtlasExtras), std::end(kSceneAtlasExtras));
  std::sort(names.begin(), names.end());
  return true;
}
