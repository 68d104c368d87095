// Small indexes for the merge and compaction tests, described as documents with their groups
// and words with their postings, written through the index writer; and readers that turn a
// written index back into the same description.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "index_file_fixtures.h"
#include "memory_streams.h"

struct TestWord {
  std::u16string text;
  ULONG field = 0;
  ULONG flags = 0;
  std::vector<ULONG> postings;  // record numbers, or unit numbers at position level
  bool operator==(const TestWord&) const = default;
};

// Document n is documents[n - 1].
struct TestDocument {
  std::string group;
  std::string key;
  bool operator==(const TestDocument&) const = default;
};

struct TestIndex {
  std::vector<TestDocument> documents;
  std::vector<TestWord> words;
  bool positionLevel = false;  // 256 units to a document record, one record per document
  // Group numbers by key; groups not named here are numbered 1, 2, ... as they first appear.
  std::map<std::string, ULONG> groupNumbers;
  Bytes legacy;
  Bytes deleted;       // section 20
  Bytes deletedExtra;  // section 21
  ULONG deletedMain = 0;
  ULONG deletedIncremental = 0;
};

inline constexpr ULONG kTestUnitsPerRecord = 256;

// Writes the index; its words are put in collation order first.
Bytes BuildIndex(const TestIndex& index);

// The list as the encoder writes it for an index.
Bytes EncodePostings(const std::vector<ULONG>& postings);

struct TestGroup {
  ULONG number = 0;
  std::string key;
  std::vector<ULONG> documents;  // along its item chain
  bool operator==(const TestGroup&) const = default;
};

struct TestRecord {
  ULONG document = 0;
  ULONG itemOffset = 0;
  bool operator==(const TestRecord&) const = default;
};

// What a written index holds, read back with the format's readers.
struct ReadIndex {
  HRESULT result = S_OK;
  IndexDescriptor descriptor;
  std::vector<TestWord> words;
  std::vector<Bytes> postingBytes;      // each word's list as stored
  std::vector<ULONG> frequencyClasses;  // each word's, which `words` leaves out of its flags
  std::vector<TestRecord> records;
  std::vector<TestGroup> groups;
  std::vector<TestDocument> documents;  // by item number, from the Items table
  std::vector<ULONG> itemOffsets;       // of each item, in table order
  Bytes deleted;
  Bytes deletedExtra;
  bool catalogueDamaged = false;  // a record that does not decode
  // Groups whose record names another last item than the end of their chain.
  std::vector<std::string> groupsWithWrongLastItem;

  ULONG Value(IndexParameter parameter) const { return descriptor.Value(parameter); }
};

ReadIndex ReadBackIndex(const Bytes& file);

// The bytes of the storage item the provider made last with this extension.
Bytes ItemBytes(const MemoryProvider& provider, const std::string& extension);

// A bitmap with the given documents (1-based) marked, `bytes` long.
Bytes BitmapOf(std::initializer_list<ULONG> documents, ULONG bytes);

// One word per document, its item key, occurring in that document alone.
std::vector<TestWord> KeyWords(const std::vector<TestDocument>& documents);

// Document records, items and the key words of KeyWords agree: record n is document n and
// names its item, and each key word occurs in its own document only.
void ExpectConsistent(const ReadIndex& index);
