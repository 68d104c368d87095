/*
 * Prints a file's words as they are read: the document source feeds tokens to a callback that
 * writes each one out at once. The path is checked first, then the runtime scope is opened for the
 * COM work, and the kind of word stream is settled before reading starts. The exit code depends on
 * the reading's result and on whether the callback ever ran.
 */
#include "words_command.h"

#include <string_view>

#include "api/class_ids.h"
#include "api/detect.h"
#include "document_words.h"
#include "error_words.h"
#include "file_walk.h"
#include "platform/com.h"
#include "platform/com_ptr.h"
#include "platform/text.h"
#include "runtime_scope.h"
#include "text_encoding.h"

namespace {

// A compound document is read stream by stream, as indexing reads it; its raw bytes are no text.
WordStreamKind ShownStreamKind(const std::string& file) {
  ComPtr<IDetect> detector;
  ComPtr<IStream> stream;
  FormatType format = 0;
  // Each step needs the one before it, and || stops at the first failure. A failure is not
  // reported from here; the file is then read as a plain stream.
  if (FAILED(CoCreateInstance(CLSID_Detector, nullptr, CLSCTX_INPROC_SERVER, IID_IDetect,
                              detector.OutVoid())) ||
      FAILED(CreateStreamOnFile(file.c_str(), kFileStreamRead, stream.Out())) ||
      FAILED(detector->DetectFormat(stream.Get(), &format)))
    return WordStreamKind::kPlain;
  return (format & FMT_FLAG_COMPOUND) != 0 ? WordStreamKind::kFull : WordStreamKind::kPlain;
}

}  // namespace

ExitCode RunWords(const std::string& file, const std::optional<CharacterSetCode>& characterSet,
                  std::ostream& out, std::ostream& errors) {
  if (const HRESULT refused = NotADocument(file); FAILED(refused)) {
    errors << ErrorMessage("open " + file, refused) << '\n';
    return kExitError;
  }
  // Declared before the source, so it is destroyed after it and the source is released while the
  // scope still stands.
  RuntimeScope runtime;
  ComPtr<FileDocumentSource> source;
  HRESULT result = FileDocumentSource::Create({{}, PlainContent::kDocument}, source.Out());
  if (FAILED(result)) {
    errors << ErrorMessage("start the document source", result) << '\n';
    return kExitError;
  }

  bool anyWord = false;
  const WordReading reading =
      ReadDocumentWords(source.Get(), file, ChooseCharacterSet(characterSet, file),
                        ShownStreamKind(file), [&](const TokenBuffer& token) {
                          out << Utf16ToUtf8(std::u16string_view(token.text, token.length)) << '\t'
                              << token.fieldId << '\n';
                          anyWord = true;
                          return true;
                        });
  // A reading can fail after some words were printed; the flush puts those out before the error is
  // written.
  out.flush();
  if (FAILED(reading.result)) {
    errors << ErrorMessage(std::string(reading.step) + " " + file, reading.result) << '\n';
    return kExitError;
  }
  return anyWord ? kExitDone : kExitNothingFound;
}
