// Class identifiers the in-process test binary serves.
#pragma once

#include "platform/types.h"

// {6A1F0E10-5B2C-4D3E-9F40-7A8B9C0D1E21}
inline constexpr CLSID CLSID_Probe = {
    0x6A1F0E10, 0x5B2C, 0x4D3E, {0x9F, 0x40, 0x7A, 0x8B, 0x9C, 0x0D, 0x1E, 0x21}};
// {6A1F0E11-5B2C-4D3E-9F40-7A8B9C0D1E21}: the same class, whose factory reports
// a code of its own when the object cannot be made.
inline constexpr CLSID CLSID_ProbeOwnCode = {
    0x6A1F0E11, 0x5B2C, 0x4D3E, {0x9F, 0x40, 0x7A, 0x8B, 0x9C, 0x0D, 0x1E, 0x21}};
// {6A1F0E1F-5B2C-4D3E-9F40-7A8B9C0D1E21}: served by nobody.
inline constexpr CLSID CLSID_NotServed = {
    0x6A1F0E1F, 0x5B2C, 0x4D3E, {0x9F, 0x40, 0x7A, 0x8B, 0x9C, 0x0D, 0x1E, 0x21}};

inline constexpr HRESULT kProbeNoMemory = MakeResult(0x8004F03E);
