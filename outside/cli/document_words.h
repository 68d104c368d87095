// A document's words as its plain word stream gives them: the host's data item over the file, asked
// for the plain stream, read to its end.
#pragma once

#include <functional>
#include <string>

#include "api/word_records.h"
#include "file_document_source.h"

// Called with each record that holds a word; false stops the reading.
using WordVisitor = std::function<bool(const TokenBuffer& token)>;

struct WordReading {
  HRESULT result;  // S_OK, or the failure of the operation named in `step`
  const char* step;
};

// Which of the data item's word streams is read.
enum class WordStreamKind {
  // The content as one stream; the source must serve it (PlainContent::kDocument).
  kPlain,
  // Compound documents stream by stream, the linguistic stream where there is one.
  kFull,
};

// Reads the words of a file in the given character set. A document without text (encrypted, say)
// has no words.
WordReading ReadDocumentWords(FileDocumentSource* source, const std::string& path,
                              CharacterSetCode characterSet, WordStreamKind kind,
                              const WordVisitor& visit);
