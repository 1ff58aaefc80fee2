// What the fuzz harnesses share: the engine over the shipped Resources/ (read only), a renderer on
// the recording device, the input as a file or a document, and pointer and key steps read from
// the input's tail.
#pragma once
#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <string>

namespace fuzz_support {

// Once per process: the resource manager over the shipped Resources/ with every share folder
// open, and the recording renderer as gRenderer with its textures behind the resource records.
void useShippedResources();
// Once per process: only the recording renderer (for harnesses that need no data folder).
void useRecordingRenderer();
// After each input: draws the batch, forgets the recorded draws and frees what the input loaded,
// so that memory still held afterwards is a real leak (libFuzzer then checks for one).
void finishInput();
// A folder of this process's own below /tmp, made once and emptied on each call.
std::string freshFolder();
// The bytes as the file freshFolder() + name; its path.
std::string writeInput(const std::uint8_t* data, std::size_t size, const std::string& name);

// An input split at its first NUL byte: a document before it, pointer and key steps after it.
struct VS_FUZZ_INPUT {
  std::string text;
  std::string steps;  // empty: a fixed walk over the screen
};
VS_FUZZ_INPUT splitInput(const std::uint8_t* data, std::size_t size);
bool parse(pugi::xml_document& document, const std::string& text);

// Calls for the steps; every step ends with one frame.
struct VS_FUZZ_TARGET {
  virtual ~VS_FUZZ_TARGET() = default;
  virtual void pressed(int button) = 0;
  virtual void released(int button) = 0;
  virtual void moved() = 0;
  virtual void frame() = 0;
};
// Plays the steps through gInput (made here on first use) on the target: four bytes a step
// (kind, x, y, argument) for presses, releases and moves of buttons 1 and 2, keys and frames.
void playSteps(const std::string& steps, VS_FUZZ_TARGET& target);

}  // namespace fuzz_support
