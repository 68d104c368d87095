// The one entry every RNI bridge library shares: the native-interface version it is written
// for, which the VM asks before it binds the library's natives.
#include <cstdint>

#include "javavm/rni.h"
#include "platform/module.h"

TESSARY_EXPORT std::uint32_t RNIGetCompatibleVersion() {
  return kRniCompatibleVersion;
}
