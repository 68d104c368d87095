// Stand-ins for the plain and the linguistic word stream, served from two test modules under
// the real class identifiers. Init writes what it was started with into the caller's
// TokenBuffer, so a test reads there what the data item handed over:
//
//   text        "plain" or "linguistic"
//   position    formatType
//   wordNumber  characterSet
//   digitCount  the first byte read from the stream at its current position (kNoByte if none)
//   topicWeight kGiven... bits for the interfaces that were not null
//   charClass   kEngineGiven or kEngineMissing once SetAnalyzer was called
//
// The caller's WordStreamParams::filterFlags can make Init fail.
#pragma once

#include <cstdint>

#include "api/word_stream.h"

inline constexpr std::uint32_t kFailPlainInit = 0x01000000;
inline constexpr std::uint32_t kFailLinguisticInit = 0x02000000;
// What a failing Init of the plain stand-in answers.
inline constexpr HRESULT kPlainInitFailure = MakeResult(0x80041234);

inline constexpr std::uint32_t kNoByte = 0xFFFFFFFF;
inline constexpr std::uint32_t kGivenDataItem = 0x01;
inline constexpr std::uint32_t kGivenDetect = 0x02;
inline constexpr std::uint32_t kGivenCharacterInfo = 0x04;
inline constexpr std::uint32_t kGivenStatusSink = 0x08;
inline constexpr std::uint32_t kGivenSource = 0x10;
inline constexpr std::uint32_t kGivenStorage = 0x20;
inline constexpr std::uint32_t kEngineGiven = 1;
inline constexpr std::uint32_t kEngineMissing = 2;
