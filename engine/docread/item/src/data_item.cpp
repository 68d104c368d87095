// The data item's source, detection, and the numeric properties it stores for the host.
#include "data_item.h"

#include "component_creation.h"
#include "framework/guarded.h"
#include "item_stream.h"

namespace {

// Getters copy a field to the caller; a null out pointer is refused.
template <typename Value>
HRESULT CopyTo(Value* out, const Value& value) {
  if (out == nullptr) return E_INVALIDARG;
  *out = value;
  return S_OK;
}

// Counterpart of CopyTo for setters that take a pointer. A null value is refused before the field
// is touched, so the earlier value stays. Setters that take their argument by value have nothing
// to refuse and return S_OK.
HRESULT CopyFrom(InfoValue& field, const InfoValue* value) {
  if (value == nullptr) return E_INVALIDARG;
  field = *value;
  return S_OK;
}

}  // namespace

// Keeps the host's source and settles which detect object the item uses. The source is required;
// the other two arguments replace what is held only when they are given, so a later call with
// nulls keeps the earlier objects. The word streams and the key and data getters answer
// DATAITEM_E_NO_SOURCE until this has run.
HRESULT DataItem::SetSource(IDocumentSource* source, ICharacterInfo* characterInfo,
                            IDetect* detect) {
  return Guarded([&]() -> HRESULT {
    if (source == nullptr) return E_INVALIDARG;
    source_ = ComPtr<IDocumentSource>::Share(source);
    if (characterInfo != nullptr) characterInfo_ = ComPtr<ICharacterInfo>::Share(characterInfo);
    if (detect != nullptr) detect_ = ComPtr<IDetect>::Share(detect);
    // Runs after the caller's object has been taken, so a detector is created only when neither
    // this call nor an earlier one supplied one.
    if (!detect_) detect_ = CreateDetector();
    return detect_ ? S_OK : E_OUTOFMEMORY;
  });
}

// Carries no guard of its own: DetectFormat adds one, and OpenWordStream calls this from inside
// its own.
HRESULT DataItem::DetectWithHeld(IStream* stream, FormatType* format) {
  // Before a detect object is held there is nothing to ask.
  if (!detect_) return E_UNEXPECTED;
  const HRESULT hr = detect_->DetectFormat(stream, format);
  // The item stream answers a first read at the end with its own code rather than with no bytes.
  if (hr == ITEMSTREAM_E_END_OF_DATA && format != nullptr) {
    *format = FMT_EMPTY;
    // The end-of-data code is replaced only when there is a place to put FMT_EMPTY; with a null
    // format the caller gets the stream's code unchanged.
    return DETECT_S_EMPTY;
  }
  return hr;
}

HRESULT DataItem::DetectFormat(IStream* stream, FormatType* format) {
  return Guarded([&] { return DetectWithHeld(stream, format); });
}

HRESULT DataItem::GetScore(std::uint32_t* score) {
  return CopyTo(score, score_);
}

HRESULT DataItem::SetScore(std::uint32_t score) {
  score_ = score;
  return S_OK;
}

HRESULT DataItem::GetInfoA(InfoValue* value) {
  return CopyTo(value, infoA_);
}

HRESULT DataItem::SetInfoA(const InfoValue* value) {
  return CopyFrom(infoA_, value);
}

HRESULT DataItem::GetInfoB(InfoValue* value) {
  return CopyTo(value, infoB_);
}

HRESULT DataItem::SetInfoB(const InfoValue* value) {
  return CopyFrom(infoB_, value);
}

HRESULT DataItem::GetInfoC(InfoValue* value) {
  return CopyTo(value, infoC_);
}

HRESULT DataItem::SetInfoC(const InfoValue* value) {
  return CopyFrom(infoC_, value);
}

// Both pointers are checked before either is written, so a refused call leaves both outputs
// untouched.
HRESULT DataItem::GetInfoPair(std::uint32_t* first, std::uint32_t* second) {
  if (first == nullptr || second == nullptr) return E_INVALIDARG;
  *first = pairFirst_;
  *second = pairSecond_;
  return S_OK;
}

HRESULT DataItem::SetInfoPair(std::uint32_t first, std::uint32_t second) {
  pairFirst_ = first;
  pairSecond_ = second;
  return S_OK;
}

HRESULT DataItem::GetLanguage(LanguageId* language) {
  return CopyTo(language, language_);
}

HRESULT DataItem::SetLanguage(LanguageId language) {
  language_ = language;
  return S_OK;
}

HRESULT DataItem::GetCharacterSet(CharacterSetCode* characterSet) {
  return CopyTo(characterSet, characterSet_);
}

// Takes effect for streams opened afterwards, because StartBlock copies the value into the start
// block when a stream is opened.
HRESULT DataItem::SetCharacterSet(CharacterSetCode characterSet) {
  characterSet_ = characterSet;
  return S_OK;
}

// Reports more than what SetFormatType stored: OpenWordStream lets the source and detection write
// to the same field. OpenPlainWordStream does not change it.
HRESULT DataItem::GetFormatType(FormatType* format) {
  return CopyTo(format, formatType_);
}

HRESULT DataItem::SetFormatType(FormatType format) {
  formatType_ = format;
  return S_OK;
}

HRESULT DataItem::GetIndexNumber(std::uint16_t* indexNumber) {
  return CopyTo(indexNumber, indexNumber_);
}

HRESULT DataItem::SetIndexNumber(std::uint16_t indexNumber) {
  indexNumber_ = indexNumber;
  return S_OK;
}

HRESULT DataItem::GetItemNumber(std::uint32_t* itemNumber) {
  return CopyTo(itemNumber, itemNumber_);
}

HRESULT DataItem::SetItemNumber(std::uint32_t itemNumber) {
  itemNumber_ = itemNumber;
  return S_OK;
}
