#include "engine/resources/resource_services.h"

VIResourceTextures* gResourceTextures = nullptr;
VIResourceSounds* gResourceSounds = nullptr;
