#include "filter_factory.h"

#include <new>
#include <utility>

#include "callback_filter_host.h"
#include "char_source_adapter.h"
#include "text_filter.h"
#include "unicode_text_filter.h"

namespace {

// What the word stream answers when the adapter around an opened source cannot be had.
constexpr HRESULT kAdapterUnavailable = S_FALSE;

}  // namespace

HRESULT OpenCallbackFilter(CharacterSetCode characterSet, const WordStreamParams* params,
                           FormatType formatType, IStream* stream, ICharacterInfo* info,
                           IDocumentSource* documentSource, const FilterCallbacks& callbacks,
                           WordFilterPtr* filter) {
  WordFilterPtr host(new (std::nothrow) CallbackFilterHost(characterSet, params, formatType, stream,
                                                           info, documentSource, callbacks));
  if (!host) return E_OUTOFMEMORY;
  const HRESULT result = static_cast<CallbackFilterHost*>(host.get())->Open();
  if (result != S_OK) return result;
  *filter = std::move(host);
  return S_OK;
}

HRESULT OpenCharSourceFilter(CharSourcePtr source, const WordStreamParams* params,
                             ICharacterInfo* info, IDocumentSource* documentSource,
                             WordFilterPtr* filter) {
  if (!source) return E_OUTOFMEMORY;
  const HRESULT result = source->Open();
  if (result != S_OK) return result;
  WordFilterPtr adapter(new (std::nothrow)
                            CharSourceAdapter(params, std::move(source), info, documentSource));
  if (!adapter) return kAdapterUnavailable;
  *filter = std::move(adapter);
  return S_OK;
}

CharSourcePtr MakeTextFilter(CharacterSetCode characterSet, const WordStreamParams* params,
                             IStream* stream, ICharacterInfo* info,
                             IDocumentSource* documentSource) {
  return CharSourcePtr(new (std::nothrow)
                           TextFilter(characterSet, params, stream, info, documentSource));
}

CharSourcePtr MakeUnicodeTextFilter(CharacterSetCode characterSet, const WordStreamParams* params,
                                    IStream* stream, ICharacterInfo* info,
                                    IDocumentSource* documentSource) {
  return CharSourcePtr(new (std::nothrow)
                           UnicodeTextFilter(characterSet, params, stream, info, documentSource));
}
