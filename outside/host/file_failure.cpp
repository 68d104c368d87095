/*
 * Turns an errno value into a storage HRESULT; the caller's MissingIs decides what ENOENT means,
 * and unlisted values become STG_E_WRITEFAULT.
 */
#include "file_failure.h"

#include <cerrno>

HRESULT FileFailure(int error, MissingIs missing) {
  switch (error) {
    case ENOENT:
      return missing == MissingIs::kFile ? STG_E_FILENOTFOUND : STG_E_PATHNOTFOUND;
    case ENOTDIR:
      return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
    case EROFS:
      return STG_E_ACCESSDENIED;
    case ENOSPC:
    case EDQUOT:
      return STG_E_MEDIUMFULL;
    default:
      return STG_E_WRITEFAULT;
  }
}
