/*
 * Runs format, encoding and language detection over a list of files, with one detector and one
 * document source shared by them all. Each file is first checked not to be a folder, then opened
 * as a stream and given a format. That format and the chosen character set decide how its encoding
 * and language are looked for. A file that fails is reported and passed over, so the exit code is
 * settled only after the last one.
 */
#include "detect_command.h"

#include "api/class_ids.h"
#include "api/detect.h"
#include "character_sets.h"
#include "document_language.h"
#include "encoding_names.h"
#include "error_words.h"
#include "file_document_source.h"
#include "file_walk.h"
#include "format_names.h"
#include "language_names.h"
#include "platform/com.h"
#include "platform/com_ptr.h"
#include "runtime_scope.h"
#include "text_encoding.h"

namespace {

constexpr std::string_view kNotTold = "-";

// Keeps an unknown value from leaving its column empty.
std::string_view OrNotTold(std::string_view name) {
  return name.empty() ? kNotTold : name;
}

// The components a detection needs, made once for all files.
struct Detectors {
  ComPtr<IDetect> detector;
  ComPtr<FileDocumentSource> source;
};

// Holds an owning pointer, so it can be moved but not copied. `format` counts only when `result`
// is a success.
struct Detection {
  HRESULT result;
  FormatType format;
  ComPtr<IStream> stream;  // kept for the encoding
};

// One result covers both steps: a failed open skips the detection, and either failure reaches the
// caller in `result`.
Detection DetectFile(IDetect* detector, const std::string& file) {
  Detection detection{S_OK, 0, {}};
  detection.result = CreateStreamOnFile(file.c_str(), kFileStreamRead, detection.stream.Out());
  if (SUCCEEDED(detection.result)) {
    detection.result = detector->DetectFormat(detection.stream.Get(), &detection.format);
  }
  return detection;
}

// Only text is written in a Japanese encoding.
bool AsksForEncoding(const DocumentText& text) {
  const FormatType number = FormatNumber(text.format);
  return number == FMT_TEXT || number == FMT_HTML;
}

// A failed detection counts as no encoding, so the file still gets its line.
JapaneseEncoding EncodingOf(IDetect* detector, IStream* stream) {
  JapaneseEncoding encoding = JENC_OTHER;
  if (FAILED(detector->DetectEncoding(stream, &encoding))) return JENC_OTHER;
  return encoding;
}

// `encoding` views the string literals of JapaneseEncodingName, so it may outlive the call that
// made it.
struct Findings {
  LanguageId language;
  std::string_view encoding;
};

// The detector names an encoding for many 8-bit texts. Escape sequences prove one (and make the
// bytes no text in any language); EUC and Shift-JIS are only told for a text that is not read as
// UTF-8 and is in none of the identifier's languages, none of which is Japanese.
Findings Find(const Detectors& detectors, const std::string& file, const Detection& detection,
              const DocumentText& text) {
  const JapaneseEncoding encoding =
      AsksForEncoding(text) ? EncodingOf(detectors.detector.Get(), detection.stream.Get())
                            : JENC_OTHER;
  // Leaves before the language is looked for: such a file prints "-" and then "ISO-2022-JP".
  if (encoding == JENC_JIS) return {LANGUAGE_NONE, JapaneseEncodingName(encoding)};
  const LanguageId language =
      DocumentLanguage(detectors.detector.Get(), detectors.source.Get(), file, text);
  if (language != LANGUAGE_NONE || text.characterSet == kSetUtf8) return {language, {}};
  return {language, JapaneseEncodingName(encoding)};
}

// Stops at the first failure. RunDetect then ends the command, so the file loop never meets an
// empty pointer.
HRESULT MakeDetectors(Detectors* made) {
  HRESULT result = CoCreateInstance(CLSID_Detector, nullptr, CLSCTX_INPROC_SERVER, IID_IDetect,
                                    made->detector.OutVoid());
  if (FAILED(result)) return result;
  return FileDocumentSource::Create({{}, PlainContent::kDocument}, made->source.Out());
}

}  // namespace

ExitCode RunDetect(const std::vector<std::string>& files,
                   const std::optional<CharacterSetCode>& characterSet, std::ostream& out,
                   std::ostream& errors) {
  // Declared before the detectors, so it is destroyed after they have released their components.
  RuntimeScope runtime;
  Detectors detectors;
  const HRESULT created = MakeDetectors(&detectors);
  if (FAILED(created)) {
    errors << ErrorMessage("create the format detector", created) << '\n';
    return kExitError;
  }

  bool anyError = false;
  bool anyRecognised = false;
  for (const std::string& file : files) {
    Detection detection{};
    // NotADocument lets a missing file through; opening the stream is what reports that one.
    detection.result = NotADocument(file);
    if (SUCCEEDED(detection.result)) detection = DetectFile(detectors.detector.Get(), file);
    if (FAILED(detection.result)) {
      errors << ErrorMessage("open " + file, detection.result) << '\n';
      anyError = true;
      continue;
    }
    // A file of unknown format still gets its line. If no other file is recognised and none fails,
    // the answer is kExitNothingFound.
    if (FormatNumber(detection.format) != FMT_UNKNOWN) anyRecognised = true;
    const DocumentText text{detection.format, ChooseCharacterSet(characterSet, file)};
    const Findings findings = Find(detectors, file, detection, text);
    out << AbsolutePath(file) << '\t' << FormatName(detection.format) << '\t'
        << OrNotTold(LanguageName(findings.language)) << '\t' << OrNotTold(findings.encoding)
        << '\n';
  }
  out.flush();
  if (anyError) return kExitError;
  return anyRecognised ? kExitDone : kExitNothingFound;
}
