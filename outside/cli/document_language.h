// What `tessary detect` hands the language identifier for each kind of document.
//
// Plain text that is not read as UTF-8 goes as its bytes: the identifier's scores for Russian and
// Greek are kept for code-page bytes, so only that form can find them. UTF-8 and UTF-16 text goes
// as UTF-16, and any other document as the words of its word stream.
#pragma once

#include <optional>
#include <string>

#include "api/detect.h"
#include "file_document_source.h"

struct DocumentText {
  FormatType format;
  CharacterSetCode characterSet;  // what the file is read in (ChooseCharacterSet)
};

// The document's language, or LANGUAGE_NONE when none is identified or the document has no text to
// look at.
LanguageId DocumentLanguage(IDetect* detector, FileDocumentSource* source, const std::string& path,
                            const DocumentText& text);
