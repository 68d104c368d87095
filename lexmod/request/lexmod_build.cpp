/*
 * Returns a reference to one static constant, valid for the program's life.
 */
#include "build_parameters.h"
#include "lexmod_api/request.h"

const LxmBuildParameters& LxmBuild() {
  static constexpr LxmBuildParameters kLexmod{kLxmInstanceSize, "HV40", 128};
  return kLexmod;
}
