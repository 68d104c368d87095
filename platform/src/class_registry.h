// Reading class registrations from the registry.
#pragma once

#include <string>

#include "platform/com.h"

// The InProcServer32 default value of the class: S_OK, REGDB_E_CLASSNOTREG
// when the class or its server is not registered, REGDB_E_READREGDB when the
// registry cannot be read.
HRESULT RegisteredServerPath(REFCLSID clsid, std::string* path);
