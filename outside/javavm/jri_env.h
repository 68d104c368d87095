// The JRI function table, served over the calling thread's JNI environment.
#pragma once

#include "javavm/jri.h"

namespace javavm {

const JRIEnvInterface* JriFunctions();

}  // namespace javavm
