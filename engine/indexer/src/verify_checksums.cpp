// The CRC-32 of every section against the value the parameter block keeps for it. Section 1
// is checksummed with its own checksum slots as zeros, as the writer took it.
#include <array>
#include <memory>
#include <new>

#include "common/index_parameters.h"
#include "common/section_crc32.h"
#include "common/section_seek.h"
#include "verification.h"
#include "verify_report.h"

namespace {

inline constexpr ULONG kChecksumBufferSize = 4096;

struct ChecksummedSection {
  SectionRole role;
  IndexParameter checksum;
};

// In the order they are checked; sections 32 to 34 carry no checksum.
inline constexpr std::array<ChecksummedSection, 11> kCheckedSections = {{
    {ROLE_LEGACY, PARAM_CRC_LEGACY},
    {ROLE_GROUPS, PARAM_CRC_GROUPS},
    {ROLE_ITEMS, PARAM_CRC_ITEMS},
    {ROLE_DOCUMENTS, PARAM_CRC_DOCUMENTS},
    {ROLE_POSTINGS, PARAM_CRC_POSTINGS},
    {ROLE_WORDS, PARAM_CRC_WORDS},
    {ROLE_WORD_BLOCKS, PARAM_CRC_WORD_BLOCKS},
    {ROLE_DELETED, PARAM_CRC_DELETED},
    {ROLE_DELETED_EXTRA, PARAM_CRC_DELETED_EXTRA},
    {ROLE_STORED_STREAM, PARAM_CRC_STORED_STREAM},
    {ROLE_RESERVED, PARAM_CRC_RESERVED},
}};

inline constexpr ULONG kParameterProgress = 4;
inline constexpr ULONG kFirstSectionProgress = 12;
inline constexpr ULONG kSectionProgressStep = 8;
inline constexpr ULONG kDoneProgress = 100;

HRESULT ReadExactly(BufferedStream* stream, BYTE* bytes, ULONG count) {
  ULONG read = 0;
  const HRESULT hr = BufferedStreamRead(stream, bytes, count, &read);
  if (FAILED(hr)) return hr;
  return read == count ? S_OK : SECTION_E_SHORT;
}

// The block's checksum is taken with every checksum slot as zero, so it cannot see the slots
// of sections 32 to 34; those sections carry no checksum and their slots always hold 0.
bool UnusedSlotsClear(const IndexDescriptor& descriptor) {
  return descriptor.Value(PARAM_CRC_EXTRA_A) == 0 && descriptor.Value(PARAM_CRC_EXTRA_B) == 0 &&
         descriptor.Value(PARAM_CRC_EXTRA_C) == 0;
}

// Only a block of the current size has checksum slots; one of another size cannot match.
HRESULT ParameterBlockMatches(BufferedStream* stream, const IndexDescriptor& descriptor,
                              BYTE* buffer, bool* matches) {
  const SectionExtent& block = descriptor.Role(ROLE_PARAMETERS);
  *matches = false;
  if (block.size != kParameterBlockSize) return S_OK;
  HRESULT hr = SeekToFileOffset(stream, block.offset);
  if (SUCCEEDED(hr)) hr = ReadExactly(stream, buffer, block.size);
  if (FAILED(hr)) return hr;
  *matches = ParameterBlockChecksum(buffer) == descriptor.Value(PARAM_CRC_PARAMETERS) &&
             UnusedSlotsClear(descriptor);
  return S_OK;
}

HRESULT SectionMatches(BufferedStream* stream, const IndexDescriptor& descriptor,
                       const ChecksummedSection& section, BYTE* buffer, IStatusSink* sink,
                       bool* matches) {
  const SectionExtent& extent = descriptor.Role(section.role);
  ULONG checksum = 0;
  const HRESULT hr = SectionCrc32(stream, false, buffer, kChecksumBufferSize, extent.offset,
                                  extent.size, &checksum, sink);
  if (FAILED(hr)) return hr;
  *matches = checksum == descriptor.Value(section.checksum);
  return S_OK;
}

HRESULT CheckSectionChecksums(IndexFileReader* index, IStatusSink* sink,
                              const VerifyOptions& options) {
  IndexDescriptor descriptor;
  HRESULT hr = ReadCheckedHeader(index, &descriptor);
  if (FAILED(hr)) return hr;
  std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[kChecksumBufferSize]);
  if (!buffer) return VERIFY_E_OUT_OF_MEMORY;
  VerificationReporter report(sink, VERIFY_PHASE_CHECKSUMS, kFindingBaseStructure,
                              kFindingClassStructure, options.progressInterval);
  BufferedStream* stream = index->Record();
  hr = report.Progress(kParameterProgress);
  if (hr != S_OK) return hr;
  bool matches = false;
  hr = ParameterBlockMatches(stream, descriptor, buffer.get(), &matches);
  if (FAILED(hr)) return hr;
  if (!matches) return VERIFY_E_CHECKSUM;
  ULONG percent = kFirstSectionProgress;
  for (const ChecksummedSection& section : kCheckedSections) {
    hr = report.Progress(percent);
    if (hr != S_OK) return hr;
    hr = SectionMatches(stream, descriptor, section, buffer.get(), sink, &matches);
    if (FAILED(hr)) return hr;
    if (!matches) return VERIFY_E_CHECKSUM;
    percent += kSectionProgressStep;
  }
  hr = report.Progress(kDoneProgress);
  return hr != S_OK ? hr : VERIFY_S_DONE;
}

}  // namespace

HRESULT VerifySectionChecksums(IndexFileReader* index, IndexFileReader* /*second*/,
                               IStatusSink* sink, const VerifyOptions& options) {
  return GuardedCheck([&] { return CheckSectionChecksums(index, sink, options); });
}
