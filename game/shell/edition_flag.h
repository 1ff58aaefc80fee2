// The switches of the selected edition ("heart", "default_player", "gameplay_ad" ...).
#pragma once

// True when the edition holds the key with a value that reads as non-zero ("1", "true").
bool editionFlagSet(const char* key);
