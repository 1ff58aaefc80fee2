/*
 * Gives tests a throwaway folder that the engine takes for its start folder, and writes files and
 * one-colour PNGs into it. ResourceFolder remembers the current folder, moves into a new temporary
 * one and clears the engine's paths; its destructor undoes this, and the temporary folder then
 * deletes itself. The current folder belongs to the whole process, so two of these may nest but
 * must end in reverse order.
 */
#include "tests/support/resource_folder.h"

#include <stb_image_write.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/resources/data_folder.h"

namespace test_support {

void writeFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writePng(const fs::path& path, int width, int height, std::uint32_t rgba) {
  fs::create_directories(path.parent_path());
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    // The casts keep the low byte of each shift: 0xFF800040 gives 255, 128, 0, 64.
    pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
    pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
    pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
    pixels[i + 3] = static_cast<std::uint8_t>(rgba);
  }
  return stbi_write_png(path.string().c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

TemporaryFolder::TemporaryFolder(const std::string& label) {
  std::string pattern = "/tmp/nonogram_" + label + "_XXXXXX";
  // mkdtemp replaces the six X in place; on failure path stays empty, and the destructor then
  // removes nothing.
  if (mkdtemp(pattern.data())) path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code error;
  if (!path.empty()) fs::remove_all(path, error);
}

bool writeMissingPngs(const fs::path& folder, const std::vector<PngSize>& pngs) {
  bool written = true;
  // writePng stands before the &&, so one failure does not stop the later PNGs from being written.
  for (const PngSize& png : pngs)
    if (!fs::exists(folder / png.name))
      written = writePng(folder / png.name, png.width, png.height) && written;
  return written;
}

ResourceFolder::ResourceFolder(const std::string& label) : mPrevious(fs::current_path()), mStart(label) {
  if (!made()) return;
  fs::current_path(start());
  clearAppPaths();
}

// The folder itself goes with its member, after the earlier folder is current again.
ResourceFolder::~ResourceFolder() {
  if (!made()) return;
  clearAppPaths();
  fs::current_path(mPrevious);
}

fs::path ResourceFolder::resources() const { return fs::path(getAppPaths().resourcesFolder); }

void ResourceFolder::put(const std::string& name, const std::string& content) const {
  writeFile(start() / "Resources" / name, content);
}

bool ResourceFolder::putPng(const std::string& name, int width, int height, std::uint32_t rgba) const {
  return writePng(start() / "Resources" / name, width, height, rgba);
}

// Cleaning up removes the link and not what it points to, as remove_all does not follow symbolic
// links.
void ResourceFolder::linkShipped(const std::string& name) const {
  const fs::path source = fs::path(NONOGRAM_SOURCE_DIR) / "Resources" / name;
  const fs::path link = start() / "Resources" / name;
  fs::create_directories(link.parent_path());
  if (fs::is_directory(source))
    fs::create_directory_symlink(source, link);
  else
    fs::create_symlink(source, link);
}

void DataFolderTest::SetUp() {
  mFolder = std::make_unique<ResourceFolder>();
  ASSERT_TRUE(mFolder->made());
  start_ = mFolder->start();
}

void DataFolderTest::TearDown() { mFolder.reset(); }

}  // namespace test_support
