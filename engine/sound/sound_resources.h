// Where the sound bank gets its sounds: the sound of a named resource, held by reference.
#pragma once
#include <string>

class VCSound;

// The sound of the named resource with one more reference, or null when the resource is missing
// or is no sound.
VCSound* acquireSoundResource(const std::string& name, bool streamed, int bufferCount);
// Gives back one reference of the resource whose sound this is.
void releaseSoundResource(VCSound* sound);
