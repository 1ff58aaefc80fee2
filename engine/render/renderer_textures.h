// The renderer behind the resource records' textures: what the resource manager asks of textures,
// answered by gRenderer, installed as the resource textures while a renderer is the engine's.
#pragma once
#include "engine/resources/resource_services.h"

// Makes gRenderer's textures the resource records' (gResourceTextures), unless another
// implementation is installed already.
void installRendererTextures();
// Takes them out again when they are the installed ones.
void removeRendererTextures();
