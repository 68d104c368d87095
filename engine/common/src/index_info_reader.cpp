#include "common/index_info_reader.h"

#include <algorithm>

#include "common/index_file_header_reader.h"
#include "common/index_info_flags.h"

HRESULT ReadIndexInfo(IndexInfoBuffer* buffer, BufferedStream* stream, IndexInfo* info) {
  if (buffer == nullptr || info == nullptr) return INDEX_E_NO_STREAM;
  *info = kIndexInfoDefaults;
  if (stream == nullptr) return INDEX_S_OK;
  IndexDescriptor descriptor;
  if (FAILED(ReadIndexHeader(stream, &descriptor))) return INDEX_E_NO_HEADER;
  if (descriptor.version != kIndexVersionCurrent) return INDEX_E_NOT_CURRENT;
  const ULONG length = descriptor.Value(PARAM_TEXT_LENGTH);
  HRESULT hr = IndexInfoBufferReserve(buffer, length + 1);
  if (FAILED(hr)) return hr;
  std::copy_n(descriptor.text.begin(), length, buffer->buffer);
  buffer->buffer[length] = '\0';
  *info = IndexInfoOfValues(descriptor.values);
  info->titleLength = static_cast<std::uint16_t>(length);
  info->title = buffer->buffer;
  return INDEX_S_OK;
}

HRESULT ReadIndexLinguisticOptions(BufferedStream* stream, ULONG* options) {
  *options = 0;
  IndexDescriptor descriptor;
  if (stream == nullptr || FAILED(ReadIndexHeader(stream, &descriptor))) return INDEX_E_NO_HEADER;
  *options = LinguisticOptionsOf(descriptor.Value(PARAM_INDEX_FLAGS));
  return INDEX_S_OK;
}
