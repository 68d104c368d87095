// What differs between the two builds of the module, lexmod and altspell. Each module links
// one definition of LxmBuild.
#pragma once

#include <cstddef>
#include <cstdint>

struct LxmBuildParameters {
  // The instance size that LXM_RQ_INFO reports.
  std::uint16_t instanceSize;
  // The prefix of the data files' names: prefix + language code + ".mor".
  const char* fileNamePrefix;
  // Bytes of the suggestion candidate buffer and of the copy of the caller's word that the
  // root and analysis requests keep.
  std::size_t wordBufferBytes;
};

const LxmBuildParameters& LxmBuild();
