/*
 * Turns a search hit into the record that the filters and the hit objects read. Open makes the
 * detector and the document source; Describe needs both, since its language step calls the
 * detector unchecked. Author, summary and topics are not set here and stay empty.
 */
#include "hit_details.h"

#include <climits>

#include "api/class_ids.h"
#include "document_language.h"
#include "item_data.h"
#include "platform/com.h"
#include "platform/text.h"
#include "text_encoding.h"

HRESULT HitDetails::Open() {
  const HRESULT result = CoCreateInstance(CLSID_Detector, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IDetect, detector_.OutVoid());
  if (FAILED(result)) return result;
  return FileDocumentSource::Create({{}, PlainContent::kDocument}, source_.Out());
}

HitRecord HitDetails::Describe(const Hit& hit, INT collectionNumber) {
  HitRecord record;
  record.location = Utf8ToUtf16(hit.path);
  // With no slash, rfind gives npos and adding 1 wraps to 0, so the whole path is the title;
  // "/docs/a.txt" gives "a.txt".
  record.title = Utf8ToUtf16(hit.path.substr(hit.path.rfind('/') + 1));
  record.score = hit.score;
  record.collectionNumber = collectionNumber;
  FileItemData state;
  // A document whose file has gone since it was indexed keeps a zero size and time.
  if (SUCCEEDED(ReadFileState(hit.path, &state))) {
    record.modifiedSeconds = state.modifiedSeconds;
    record.size = static_cast<INT>(std::min<std::uint64_t>(state.size, INT_MAX));
  }
  record.language = LanguageOf(hit.path);
  return record;
}

LanguageId HitDetails::LanguageOf(const std::string& path) {
  ComPtr<IStream> stream;
  FormatType format = 0;
  // A file that cannot be opened or whose format is not detected still gives a hit, but one that a
  // query with languages drops.
  if (FAILED(CreateStreamOnFile(path.c_str(), kFileStreamRead, stream.Out())) ||
      FAILED(detector_->DetectFormat(stream.Get(), &format))) {
    return LANGUAGE_NONE;
  }
  const DocumentText text{format, ChooseCharacterSet(std::nullopt, path)};
  return DocumentLanguage(detector_.Get(), source_.Get(), path, text);
}
