// The classes of the probe modules, whose registry scripts the registration
// tests run. The same identifiers name the scripts in framework/tests/CMakeLists.txt.
#pragma once

#include "platform/types.h"

// framework_probe.dll serves these two, the first registered first.
// {6A1F0E20-5B2C-4D3E-9F40-7A8B9C0D1E21}
inline constexpr CLSID CLSID_ProbePrimary = {
    0x6A1F0E20, 0x5B2C, 0x4D3E, {0x9F, 0x40, 0x7A, 0x8B, 0x9C, 0x0D, 0x1E, 0x21}};
// {6A1F0E21-5B2C-4D3E-9F40-7A8B9C0D1E21}
inline constexpr CLSID CLSID_ProbeSecondary = {
    0x6A1F0E21, 0x5B2C, 0x4D3E, {0x9F, 0x40, 0x7A, 0x8B, 0x9C, 0x0D, 0x1E, 0x21}};

// Further scripts of framework_probe.dll, run through its RunProbeScript.
// {6A1F0E22-5B2C-4D3E-9F40-7A8B9C0D1E21}: values of every kind.
inline constexpr CLSID CLSID_ProbeValues = {
    0x6A1F0E22, 0x5B2C, 0x4D3E, {0x9F, 0x40, 0x7A, 0x8B, 0x9C, 0x0D, 0x1E, 0x21}};
// {6A1F0E23-5B2C-4D3E-9F40-7A8B9C0D1E21}: a number with a letter after it.
inline constexpr CLSID CLSID_ProbeBadNumber = {
    0x6A1F0E23, 0x5B2C, 0x4D3E, {0x9F, 0x40, 0x7A, 0x8B, 0x9C, 0x0D, 0x1E, 0x21}};
// {6A1F0E24-5B2C-4D3E-9F40-7A8B9C0D1E21}: an entry without "=".
inline constexpr CLSID CLSID_ProbeNoEquals = {
    0x6A1F0E24, 0x5B2C, 0x4D3E, {0x9F, 0x40, 0x7A, 0x8B, 0x9C, 0x0D, 0x1E, 0x21}};
// {6A1F0E2F-5B2C-4D3E-9F40-7A8B9C0D1E21}: no script at all.
inline constexpr CLSID CLSID_ProbeNoScript = {
    0x6A1F0E2F, 0x5B2C, 0x4D3E, {0x9F, 0x40, 0x7A, 0x8B, 0x9C, 0x0D, 0x1E, 0x21}};

// framework_probe_failing.dll serves these two, both of whose scripts fail.
// {6A1F0E25-5B2C-4D3E-9F40-7A8B9C0D1E21}
inline constexpr CLSID CLSID_FailingFirst = {
    0x6A1F0E25, 0x5B2C, 0x4D3E, {0x9F, 0x40, 0x7A, 0x8B, 0x9C, 0x0D, 0x1E, 0x21}};
// {6A1F0E26-5B2C-4D3E-9F40-7A8B9C0D1E21}
inline constexpr CLSID CLSID_FailingSecond = {
    0x6A1F0E26, 0x5B2C, 0x4D3E, {0x9F, 0x40, 0x7A, 0x8B, 0x9C, 0x0D, 0x1E, 0x21}};

// The probe module's extra export: RunRegistryScript on its own resources.
using RunProbeScriptFunction = HRESULT (*)(const CLSID* clsid, DWORD flags);
