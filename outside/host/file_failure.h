// What a failed file operation of the host answers, from its errno.
#pragma once

#include "platform/types.h"

// What a missing file or folder is: STG_E_PATHNOTFOUND where a file was to be made in a folder,
// STG_E_FILENOTFOUND where an existing file was asked for.
enum class MissingIs { kFolder, kFile };

HRESULT FileFailure(int error, MissingIs missing);
