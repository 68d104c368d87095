/*
 * Makes a highlighted copy of a document through the outside library, and deletes such copies
 * again. HighlightDocument enters a COM apartment, checks the name's length and hands over to
 * Highlight. That chains the library's objects: the list's first collection goes into an index
 * set, the index set into a search, and the search receives the document and the split terms. The
 * copy's name goes back through SetTempFile before success is returned.
 */
#include "highlight_service.h"

#include <new>

#include "bridges/outside_library_link.h"
#include "platform/com.h"
#include "platform/com_ptr.h"
#include "platform/files.h"

namespace {

constexpr int kHighlightFailed = 0;
constexpr int kHighlightDone = 1;
constexpr char kTermSeparators[] = " ,()&|\"";
// The bytes that continue a UTF-8 character: 10xxxxxx.
constexpr unsigned char kUtf8ContinuationMask = 0xC0;
constexpr unsigned char kUtf8Continuation = 0x80;

// The terms text is cut to the limit, never inside a UTF-8 character.
std::string CutTerms(const std::string& terms) {
  if (terms.size() <= kHighlightTextLimit) return terms;
  std::size_t end = kHighlightTextLimit;
  // Looks at the first byte that would be dropped. If a two-byte character fills bytes 258 and
  // 259, byte 259 is a continuation, so end moves back to 258 and the whole character goes.
  while (end > 0 &&
         (static_cast<unsigned char>(terms[end]) & kUtf8ContinuationMask) == kUtf8Continuation)
    --end;
  return terms.substr(0, end);
}

// The one apartment the call runs in.
class ComScope {
 public:
  // CoInitialize also succeeds, with S_FALSE, on a thread already initialized, and that call needs
  // its own CoUninitialize. A failed one must not be balanced, hence the check in the destructor.
  ComScope() : result_(CoInitialize(nullptr)) {}
  ~ComScope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  // A copy would call CoUninitialize a second time for one CoInitialize.
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  bool ok() const { return SUCCEEDED(result_); }

 private:
  HRESULT result_;
};

// The first collection of the library's list, left null when the list has none; false when
// the list fails.
bool FirstCollection(IHVCollectionList& list, ComPtr<IHVCollection>* first) {
  return SUCCEEDED(list.Open(0)) && SUCCEEDED(list.Prepare()) && SUCCEEDED(list.Next(first->Out()));
}

int Highlight(HighlightObject& object, const std::string& document, const std::string& terms) {
  ComPtr<IHVCollectionList> list =
      ComPtr<IHVCollectionList>::Attach(Outside().createCollectionList());
  ComPtr<IHVCollection> collection;
  if (!list || !FirstCollection(*list, &collection)) return kHighlightFailed;
  ComPtr<IHVIndexSet> indexSet = ComPtr<IHVIndexSet>::Attach(Outside().createIndexSet());
  if (!indexSet || FAILED(indexSet->SetCollection(collection.Get()))) return kHighlightFailed;
  ComPtr<IHVSearch> search = ComPtr<IHVSearch>::Attach(Outside().createSearch());
  if (!search || FAILED(search->SetIndexSet(indexSet.Get()))) return kHighlightFailed;

  std::vector<std::string> pieces = SplitTerms(CutTerms(terms));
  std::vector<char*> termPointers;
  termPointers.reserve(pieces.size());
  // The pointers lead into the strings of pieces, so the loop takes references and pieces must
  // stay unchanged until the search returns.
  for (std::string& piece : pieces) termPointers.push_back(piece.data());
  char copyName[kHVFileNameSize] = "";
  const HRESULT result = search->Highlight(document.c_str(), termPointers.data(),
                                           static_cast<INT>(termPointers.size()), copyName);
  if (FAILED(result)) return result;
  // Ends the name inside the buffer even if the library filled it completely.
  copyName[kHVFileNameSize - 1] = '\0';
  object.SetTempFile(copyName);
  return kHighlightDone;
}

}  // namespace

// Leading separators are skipped, so no piece is empty: (red fox) & "den" gives red, fox and den.
// A text of separators alone gives an empty list.
std::vector<std::string> SplitTerms(const std::string& terms) {
  std::vector<std::string> pieces;
  std::size_t start = terms.find_first_not_of(kTermSeparators);
  while (start != std::string::npos && pieces.size() < kMostHighlightTerms) {
    const std::size_t end = terms.find_first_of(kTermSeparators, start);
    pieces.push_back(terms.substr(start, end == std::string::npos ? end : end - start));
    start = end == std::string::npos ? end : terms.find_first_not_of(kTermSeparators, end);
  }
  return pieces;
}

// A document name that would have to be cut short names another file: nothing is highlighted.
int HighlightDocument(HighlightObject& object, const std::string& document,
                      const std::string& terms) {
  try {
    // Declared before the work starts, so the interfaces held in Highlight are released before the
    // apartment closes.
    ComScope apartment;
    if (!apartment.ok() || document.size() > kHighlightTextLimit) return kHighlightFailed;
    return Highlight(object, document, terms);
  } catch (const std::bad_alloc&) {
    return kHighlightFailed;
  }
}

void DeleteHighlightedCopy(const std::string& path) {
  if (path.empty() || path.size() > kHighlightTextLimit) return;
  // The result is ignored: the caller does not learn whether a file was deleted.
  DeleteFileA(path.c_str());
}
