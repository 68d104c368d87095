#include "topics_command.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "api/class_ids.h"
#include "engine_text.h"
#include "error_words.h"
#include "file_walk.h"
#include "platform/com.h"
#include "platform/com_ptr.h"
#include "platform/stream.h"
#include "runtime_scope.h"
#include "text_encoding.h"
#include "topic_status_words.h"

namespace {

// The engine tells where a text's last sentence ends as a 16-bit offset, so a longer text goes
// to it in pieces, each starting where the engine's last sentence ended.
constexpr std::size_t kLongestPiece = 32767;
constexpr ULONG kReadChunk = 64 * 1024;
// What mode 7 names its output; the command line's callback opens nothing.
constexpr const char* kKeyTermOutputName = "standard output";
// The weight of a line that the output callback wrote.
constexpr std::string_view kNoWeight = "-";
// A subtopic's stand-in for its topic's own word (modes 0 and 5).
constexpr char kOwnWordMark = '\x92';

struct FileText {
  HRESULT result = S_OK;
  std::string bytes;
};

FileText ReadWholeFile(const std::string& path) {
  FileText file;
  if (const HRESULT refused = NotADocument(path); FAILED(refused)) return {refused, {}};
  ComPtr<IStream> stream;
  file.result = CreateStreamOnFile(path.c_str(), kFileStreamRead, stream.Out());
  std::string chunk(kReadChunk, '\0');
  while (SUCCEEDED(file.result)) {
    ULONG read = 0;
    file.result = stream->Read(chunk.data(), kReadChunk, &read);
    if (FAILED(file.result) || read == 0) break;
    file.bytes.append(chunk.data(), read);
  }
  if (SUCCEEDED(file.result)) file.result = S_OK;
  return file;
}

// Where a piece handed to the engine lies: the engine's offsets count from the first piece
// since the results were last released.
struct FedPiece {
  std::int64_t engineOffset;
  std::size_t textIndex;
  std::size_t start;
  std::size_t length;
};

// A piece of at most kLongestPiece bytes that ends at a line end, or else at a blank, when the
// text goes on beyond it.
std::size_t PieceLength(std::string_view rest) {
  if (rest.size() <= kLongestPiece) return rest.size();
  const std::string_view window = rest.substr(0, kLongestPiece);
  std::size_t cut = window.find_last_of('\n');
  if (cut == std::string_view::npos) cut = window.find_last_of(' ');
  return cut == std::string_view::npos || cut == 0 ? kLongestPiece : cut + 1;
}

// Collects the lines that the query modes write through the output callback.
class WrittenLines {
 public:
  // The engine hands back the cell it was given; the cell holds the collector.
  static int Receive(int code, const char* text, int /*reserved*/, void** cell) {
    if (code != OUTPUT_WRITE || cell == nullptr || text == nullptr) return 0;
    static_cast<WrittenLines*>(*cell)->Take(text);
    return 0;
  }

  // The lines, the last one without its line end included.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines = lines_;
    if (!pending_.empty()) lines.push_back(pending_);
    return lines;
  }

 private:
  void Take(std::string_view text) {
    for (const char c : text) {
      if (c != '\n') {
        pending_.push_back(c);
        continue;
      }
      lines_.push_back(pending_);
      pending_.clear();
    }
  }

  std::vector<std::string> lines_;
  std::string pending_;
};

class TopicRun {
 public:
  TopicRun(const TopicsRequest& request, std::ostream& out, std::ostream& errors)
      : request_(request), out_(out), errors_(errors) {}

  ExitCode Run();

 private:
  bool Open();
  void Feed(std::size_t fileIndex);
  void Print(ITopicList* list);
  void PrintEntry(ITopicList* list, TopicEntry* entry);
  void PrintLine(std::string_view kind, std::string_view weight, std::string_view text,
                 ShownText shown);
  std::string SentenceText(const TopicSentenceEntry& sentence) const;
  std::string SubtopicText(ITopicList* list, TopicEntry* subtopic) const;

  const TopicsRequest& request_;
  std::ostream& out_;
  std::ostream& errors_;
  // The collector outlives the engine, whose close still writes to it.
  WrittenLines written_;
  void* writtenCell_ = &written_;
  ComPtr<ITopicEngine> engine_;
  std::vector<std::string> texts_;
  std::vector<FedPiece> pieces_;
  std::int64_t engineOffset_ = 0;
  bool anyError_ = false;
  bool anyLine_ = false;
};

bool TopicRun::Open() {
  const HRESULT created = CoCreateInstance(CLSID_TopicEngine, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_ITopicEngine, engine_.OutVoid());
  if (FAILED(created)) {
    errors_ << ErrorMessage("create the topic engine", created) << '\n';
    return false;
  }
  const std::string what = "open the topic engine in mode " + std::to_string(request_.mode);
  const char* options = request_.options ? request_.options->c_str() : nullptr;
  int status = engine_->Initialize(request_.mode, TOPIC_LANGUAGE_ENGLISH, options, 0, nullptr, 0);
  if (status == GQ_OK) status = engine_->SetOutputCallback(&WrittenLines::Receive, &writtenCell_);
  if (status == GQ_OK && request_.mode == MODE_KEY_TERMS) {
    status = engine_->SetOutputName(kKeyTermOutputName);
  }
  if (status == GQ_OK) return true;
  errors_ << TopicStatusMessage(what, status) << '\n';
  return false;
}

void TopicRun::Feed(std::size_t fileIndex) {
  const std::string& file = request_.files[fileIndex];
  const FileText read = ReadWholeFile(file);
  if (FAILED(read.result)) {
    errors_ << ErrorMessage("read " + file, read.result) << '\n';
    anyError_ = true;
    return;
  }
  texts_.push_back(EngineTextOf(read.bytes, ChooseCharacterSet(request_.characterSet, file)));
  const std::string& text = texts_.back();
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t length = PieceLength(std::string_view(text).substr(start));
    const std::string piece = text.substr(start, length);
    int consumed = 0;
    const int status = engine_->ProcessText(piece.c_str(), &consumed, static_cast<int>(fileIndex));
    // Mode 6 stops after a sentence whose words it collected, and goes on with the next.
    if (status != GQ_OK && status != GQ_WORDS_COLLECTED) {
      errors_ << TopicStatusMessage("find the topics of " + file, status) << '\n';
      anyError_ = true;
      return;
    }
    const std::size_t taken =
        std::min(consumed > 0 ? static_cast<std::size_t>(consumed) : 0, length);
    pieces_.push_back({engineOffset_, texts_.size() - 1, start, taken});
    engineOffset_ += consumed;
    // The last piece ends the text unless the engine stopped inside it; a piece the engine
    // took nothing of is passed over.
    if (start + length >= text.size() && status == GQ_OK) break;
    start += taken > 0 ? taken : length;
  }
}

std::string TopicRun::SentenceText(const TopicSentenceEntry& sentence) const {
  for (const FedPiece& piece : pieces_) {
    const std::int64_t within = sentence.sentenceOffset - piece.engineOffset;
    if (within < 0 || within >= static_cast<std::int64_t>(piece.length)) continue;
    const std::string& text = texts_[piece.textIndex];
    const std::size_t at = piece.start + static_cast<std::size_t>(within);
    const auto length =
        static_cast<std::size_t>(std::max<std::int16_t>(sentence.sentenceLength, 0));
    return text.substr(at, std::min(length, text.size() - at));
  }
  return {};
}

// The mark stands where the topic's own word would, as a word of its own.
std::string TopicRun::SubtopicText(ITopicList* list, TopicEntry* subtopic) const {
  std::string text = subtopic->text;
  const TopicEntry* topic = list->ParentTopic(subtopic);
  if (topic == nullptr || topic->text == nullptr ||
      (request_.mode != MODE_TOPICS && request_.mode != MODE_ALT_RULES))
    return text;
  for (std::size_t at = text.find(kOwnWordMark); at != std::string::npos;
       at = text.find(kOwnWordMark, at + 1)) {
    const bool starts = at == 0 || text[at - 1] == ' ';
    const bool ends = at + 1 == text.size() || text[at + 1] == ' ';
    if (!starts || !ends) continue;
    text.replace(at, 1, topic->text);
    at += std::string_view(topic->text).size() - 1;
  }
  return text;
}

void TopicRun::PrintLine(std::string_view kind, std::string_view weight, std::string_view text,
                         ShownText shown) {
  out_ << kind << '\t' << weight << '\t' << ShownUtf8(text, shown) << '\n';
  anyLine_ = true;
}

// Candidate words come only with a word check of the client's, which the command line has not.
void TopicRun::PrintEntry(ITopicList* list, TopicEntry* entry) {
  const std::string weight = std::to_string(entry->weight);
  const char* text = entry->text != nullptr ? entry->text : "";
  switch (entry->kind) {
    case TOPIC_ENTRY_TOPIC:
      PrintLine("topic", weight, text, ShownText::kPlain);
      break;
    case TOPIC_ENTRY_SUBTOPIC:
      PrintLine("subtopic", weight, SubtopicText(list, entry), ShownText::kPlain);
      break;
    case TOPIC_ENTRY_SENTENCE: {
      const auto& sentence = *static_cast<const TopicSentenceEntry*>(entry);
      PrintLine("sentence", std::to_string(sentence.sentenceScore), SentenceText(sentence),
                ShownText::kPlain);
      break;
    }
    case TOPIC_ENTRY_QUERY_TERM:
      PrintLine("query", weight, text, ShownText::kQuery);
      break;
    default:
      break;
  }
}

void TopicRun::Print(ITopicList* list) {
  if (list != nullptr) {
    for (TopicEntry* entry = list->First(); entry != nullptr;
         entry = list->Advance(TOPIC_WALK_LIST_ORDER)) {
      PrintEntry(list, entry);
    }
  }
  for (const std::string& line : written_.Lines()) {
    PrintLine("query", kNoWeight, line, ShownText::kQuery);
  }
  out_.flush();
}

ExitCode TopicRun::Run() {
  if (!Open()) return kExitError;
  for (std::size_t i = 0; i < request_.files.size(); ++i) Feed(i);
  ITopicList* list = nullptr;
  const int status = engine_->GetResults(&list);
  if (status != GQ_OK && status != GQ_EMPTY_OUTPUT) {
    errors_ << TopicStatusMessage("rank the topics", status) << '\n';
    engine_->ReleaseResults(0);
    return kExitError;
  }
  Print(status == GQ_OK ? list : nullptr);
  engine_->ReleaseResults(0);
  if (anyError_) return kExitError;
  return anyLine_ ? kExitDone : kExitNothingFound;
}

}  // namespace

ExitCode RunTopics(const TopicsRequest& request, std::ostream& out, std::ostream& errors) {
  RuntimeScope runtime;
  TopicRun run(request, out, errors);
  return run.Run();
}
