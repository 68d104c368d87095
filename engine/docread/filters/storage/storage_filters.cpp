/*
 * Wraps each storage character source in a CharSourcePtr, so callers need neither filter class.
 * Opening the source is left to them.
 */
#include "storage_filters.h"

#include <new>

#include "ssmg_filter.h"
#include "word97_filter.h"

CharSourcePtr MakeWord97Filter(CharacterSetCode characterSet, const WordStreamParams* params,
                               IStorage* storage, ICharacterInfo* info,
                               IDocumentSource* documentSource, IDetect* detect) {
  // A plain `new` would throw when memory runs out; nothrow gives the null pointer that callers
  // have to test for before Open.
  return CharSourcePtr(
      new (std::nothrow) Word97Filter(characterSet, params, storage, info, documentSource, detect));
}

CharSourcePtr MakeSsmgFilter(CharacterSetCode characterSet, const WordStreamParams* params,
                             IStorage* storage, ICharacterInfo* info,
                             IDocumentSource* documentSource, IDetect* detect) {
  return CharSourcePtr(new (std::nothrow)
                           SsmgFilter(characterSet, params, storage, info, documentSource, detect));
}
