/*
 * Fixes altspell's build parameters in one static constant, so the returned reference stays valid.
 */
#include "build_parameters.h"
#include "lexmod_api/request.h"

const LxmBuildParameters& LxmBuild() {
  static constexpr LxmBuildParameters kAltspell{kAltspellInstanceSize, "VU35", 64};
  return kAltspell;
}
