/*
 * Decides by format flag first, so a stream of an unsupported format is skipped without asking for
 * its name.
 */
#include "sub_stream_choice.h"

#include <string_view>

#include "platform/com.h"

namespace {

constexpr std::u16string_view kWordDataStreamName = u"Data";

bool IsNamed(IStream* stream, std::u16string_view name) {
  STATSTG stat{};
  // A stream that gives no name counts as not matching.
  if (FAILED(stream->Stat(&stat, STATFLAG_DEFAULT)) || stat.name == nullptr) return false;
  const bool same = std::u16string_view(stat.name) == name;
  CoTaskMemFree(stat.name);
  return same;
}

}  // namespace

bool SkipsSubStream(IStream* stream, FormatType format) {
  if ((format & FMT_FLAG_UNSUPPORTED) != 0) return true;
  return stream != nullptr && IsNamed(stream, kWordDataStreamName);
}
