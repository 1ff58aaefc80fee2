#include "game/shell/edition_flag.h"

#include "game/shell/settings.h"

bool editionFlagSet(const char* key) {
  const VCProperty* value = gcSettings::instance().edition.find(key);
  return value && value->i != 0;
}
