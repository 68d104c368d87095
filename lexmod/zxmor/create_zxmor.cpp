// The module's second entry (ordinal 2): the indexer's morphology object.
#include "platform/module.h"
#include "zxmor_object.h"

TESSARY_EXPORT IZXMor* CreateZXMor() {
  return CreateZXMorObject();
}
