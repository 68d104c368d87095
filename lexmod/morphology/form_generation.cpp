/*
 * Hands out inflected forms one per request: the forms of a given base form, the roots of a word
 * with the forms of each root, or the entries linked to a reading. GenerateForms steps through
 * phases, from the base form's own paradigm to each linked entry and the paradigm of that entry.
 * FormsOfWord finds the roots and feeds them to GenerateForms one after another. Positions are
 * kept in the InstanceState, so a series begins with `next` false and goes on with `next` true,
 * and a new GenerateForms series overwrites the one that FormsOfWord is running. A result left
 * waiting in the pending buffer is handed out before the work goes on, or dropped when a new
 * series begins.
 */
#include "form_generation.h"

#include <cstring>

#include "ending_analysis.h"
#include "result_protocol.h"
#include "roots.h"
#include "tags.h"

namespace {

// The result value of a linked entry's own text among the forms.
constexpr std::uint16_t kResultLinkedText = 0xFFFE;

// Lets the code write its reply without testing for null. The caller owns `ignored`, which must
// live as long as the returned reference.
std::uint16_t& ReplyOf(std::uint16_t* reply, std::uint16_t& ignored) {
  return reply != nullptr ? *reply : ignored;
}

// Replaces only the first item and makes it the current one; items behind it stay as they were.
void SetItemZero(InstanceState& state, const LexiconItem& item) {
  std::vector<LexiconItem>& items = state.lexicon.items;
  if (items.empty()) items.push_back(item);
  items[0] = item;
  state.lexicon.currentItem = 0;
}

// Writes an internal word with the capitals of `caseSource`.
std::uint16_t WriteWord(InstanceState& state, const std::uint8_t* word,
                        const LexiconItem& caseSource, char16_t* output, std::uint16_t size,
                        std::uint16_t& reply) {
  LexiconContext lexicon = LexiconOf(state);
  ResultCase resultCase;
  if (const std::uint16_t status = ResultCaseOf(lexicon, caseSource, resultCase)) return status;
  const ResultContext context{state.tables, state.language, state.pending};
  // A null output counts as a buffer of size zero, whatever size the caller names.
  return LxmAnswerWritten(
      WriteResult(context, word, output, output != nullptr ? size : 0, resultCase), reply);
}

// The caller's span as an internal word: it must convert whole, as one word the alphabet
// carries, so that no form is built from a fragment of it.
std::uint16_t ConvertBaseForm(InstanceState& state, const GenerateCall& call) {
  GenerationState& g = state.forms.generation;
  char16_t span[kSpanBufferBytes / 2] = {};
  std::uint16_t bytes = 0;
  if (const std::uint16_t status = ExtractSpan(call.text, call.start, call.end, bytes, span)) {
    return status;
  }
  ConvertedWord converted;
  if (ConvertWord(span, bytes, AlphabetView::Of(state.tables), converted) != LXM_ST_OK ||
      converted.wordCount != 1) {
    return LXM_ST_BAD_WORD;
  }
  // The converted word lies in the same buffer as single-byte letters with a zero at the end, so
  // it is read back as bytes.
  const auto* letters = reinterpret_cast<const std::uint8_t*>(span);
  std::memset(g.word, 0, sizeof g.word);
  g.length = 0;
  for (; letters[g.length] != 0 && g.length < kMaxWordLetters; ++g.length) {
    // One letter that the alphabet does not carry refuses the whole word.
    if (letters[g.length] == kNoLetter) return LXM_ST_BAD_WORD;
    g.word[g.length] = letters[g.length];
  }
  // A word that converts to no letters is refused like a bad one.
  return g.length > 0 ? LXM_ST_OK : LXM_ST_BAD_WORD;
}

// What the phases need during one request. Only `state` and `g` last until the next one; the call
// and the reply belong to the current caller.
struct Generation {
  InstanceState& state;
  GenerationState& g;
  const GenerateCall& call;
  std::uint16_t& reply;
};

// The record is required on the first request of a series but may be null on later ones.
void UpdateRecord(Generation& run, const TagRecord& record) {
  if (run.call.record != nullptr) *run.call.record = record;
}

// A synthesized form, with the case pattern and abbreviation of the given base form.
std::uint16_t HandOutForm(Generation& run, const TagRecord& reading) {
  const SynthesizedForm form = SynthesizedFormOf(run.state);
  LexiconItem caseSource = ItemOf(reading);
  // A form of a linked entry keeps the linked reading but takes its capitals from the base form
  // that the caller gave. Both words come from `given`, so the same code serves the base form's
  // own paradigm.
  caseSource.caseWord = run.g.given.caseWord;
  caseSource.prefixWord = run.g.given.prefixWord;
  SetItemZero(run.state, caseSource);
  // The ending value goes into a copy, so the stored reading stays fit for the forms that follow.
  TagRecord result = reading;
  result.resultValue = form.endingValue;
  UpdateRecord(run, result);
  return WriteWord(run.state, form.letters, caseSource, run.call.output, run.call.size, run.reply);
}

// The lower bound belongs to the range, the upper one does not.
bool InLinkedRange(const MorTables& tables, std::uint16_t value) {
  return value >= tables.linkLowerBound && value < tables.linkUpperBound;
}

// The next linked entry of the base form with its reading; false when there is none.
enum class LinkedStep { kFound, kNone, kFailed };
LinkedStep NextLinkedEntry(Generation& run, std::uint16_t& status) {
  InstanceState& state = run.state;
  GenerationState& g = run.g;
  if (!InLinkedRange(state.tables, g.given.entryValue)) return LinkedStep::kNone;
  LexiconContext lexicon = LexiconOf(state);
  // The flag is raised before the lookup: the first call asks for the first linked entry and later
  // calls for the one after it.
  const bool next = g.linkedNext;
  g.linkedNext = true;
  if (LinkedEntryNext(lexicon, g.given.entryValue, next) != 1) return LinkedStep::kNone;
  g.linkedLength =
      strnlen(reinterpret_cast<const char*>(state.lexicon.linkedWord), kMaxWordLetters);
  // The word is copied because its forms are built over several requests. The buffer needs room
  // for kMaxWordLetters letters and the terminator.
  std::memcpy(g.linked, state.lexicon.linkedWord, g.linkedLength);
  g.linked[g.linkedLength] = 0;
  status = LexiconFind(lexicon, g.linked, LexiconFindMode::kReadings);
  // LXM_ST_BAD_WORD does not count as a failure here; the scan of the items then decides. Other
  // errors end the request with their status.
  if (status != LXM_ST_OK && status != LXM_ST_BAD_WORD) return LinkedStep::kFailed;
  for (const LexiconItem& item : state.lexicon.items) {
    // The first reading at or above the threshold is taken. Zero means no entry value and is
    // excluded even if the threshold is zero.
    if (item.entryValue != 0 && item.entryValue >= state.tables.linkThreshold) {
      g.linkedRecord = TagRecordOf(item, kResultLinkedText);
      return LinkedStep::kFound;
    }
  }
  return LinkedStep::kNone;
}

// Loops until a form passes the selector or a status ends the request. Phase and flags are updated
// before each return, so the next request resumes exactly behind the last result.
std::uint16_t RunPhases(Generation& run) {
  InstanceState& state = run.state;
  GenerationState& g = run.g;
  const MorTables& tables = state.tables;
  for (;;) {
    switch (g.phase) {
      case GenerationPhase::kOwnParadigm: {
        const bool next = g.ownNext;
        g.ownNext = true;
        // A nonzero answer means that the paradigm has no further form. The search for linked
        // entries then starts from the first, hence linkedNext is cleared.
        if (FormSynthesis(state, g.word, g.length, g.given.classWord, g.given.featureIndex,
                          g.given.prefixWord, next) != 0) {
          g.phase = GenerationPhase::kLinkedEntry;
          g.linkedNext = false;
          break;
        }
        if (SelectorTest(tables, g.given.featureIndex, SynthesizedFormOf(state).endingValue,
                         g.selector)) {
          return HandOutForm(run, g.given);
        }
        break;
      }
      case GenerationPhase::kLinkedEntry: {
        std::uint16_t status = LXM_ST_OK;
        const LinkedStep step = NextLinkedEntry(run, status);
        if (step == LinkedStep::kFailed) return status;
        if (step == LinkedStep::kNone) return LXM_ST_NO_MORE;
        // Set before the entry's own text is tested, so that its paradigm comes next whether or
        // not the text is handed out.
        g.phase = GenerationPhase::kLinkedParadigm;
        g.linkedParadigmNext = false;
        UpdateRecord(run, g.linkedRecord);
        if (SelectorTest(tables, g.linkedRecord.featureIndex, kResultLinkedText, g.selector)) {
          // The linked entry's own text is written with its own case pattern, unlike its forms,
          // which follow the given base form.
          const LexiconItem item = ItemOf(g.linkedRecord);
          SetItemZero(state, item);
          return WriteWord(state, g.linked, item, run.call.output, run.call.size, run.reply);
        }
        break;
      }
      case GenerationPhase::kLinkedParadigm: {
        const bool next = g.linkedParadigmNext;
        g.linkedParadigmNext = true;
        const TagRecord& t = g.linkedRecord;
        if (FormSynthesis(state, g.linked, g.linkedLength, t.classWord, t.featureIndex,
                          t.prefixWord, next) != 0) {
          g.phase = GenerationPhase::kLinkedEntry;
          // Asks for the entry behind the current one; clearing the flag here would bring back the
          // first entry and loop.
          g.linkedNext = true;
          break;
        }
        if (SelectorTest(tables, t.featureIndex, SynthesizedFormOf(state).endingValue,
                         g.selector)) {
          return HandOutForm(run, t);
        }
        break;
      }
      // The phase that a refused base form leaves behind.
      case GenerationPhase::kDone:
        return LXM_ST_NO_MORE;
    }
  }
}

}  // namespace

std::uint16_t GenerateForms(InstanceState& state, const GenerateCall& call) {
  std::uint16_t ignored = 0;
  Generation run{state, state.forms.generation, call, ReplyOf(call.reply, ignored)};
  GenerationState& g = run.g;
  if (call.next) {
    // A result that did not fit last time goes out first; building another one now would lose it.
    if (const auto answer =
            LxmHandOutPending(state, call.output, call.output != nullptr ? call.size : 0)) {
      return *answer;
    }
    return RunPhases(run);
  }
  if (state.pending.bytes) {
    LxmDropPending(state);
  } else {
    run.reply = 0;
  }
  // A refused base form leaves nothing for the next requests to build on.
  g.phase = GenerationPhase::kDone;
  // Without a record there is no reading to build from. The phase is already kDone, so a following
  // request with `next` ends as well.
  if (call.record == nullptr) return LXM_ST_NO_MORE;
  g.options = static_cast<std::uint8_t>(call.options);
  g.selector = call.selector;
  // A copy is needed because UpdateRecord writes each result into the caller's record; otherwise
  // the first form would change the reading that the later ones are built from.
  g.given = *call.record;
  if (const std::uint16_t status = ConvertBaseForm(state, call)) return status;
  // The phases start only after the conversion has succeeded, so they can rely on a nonempty word
  // in `g`.
  SetItemZero(state, ItemOf(g.given));
  g.phase = GenerationPhase::kOwnParadigm;
  g.ownNext = false;
  g.linkedNext = false;
  g.linkedParadigmNext = false;
  return RunPhases(run);
}

namespace {

// Keeps the text of a root that was handed out (or that waits in the pending result).
void KeepRoot(InstanceState& state, const char16_t* text, std::size_t bytes) {
  WordFormsState& w = state.forms.wordForms;
  // The size is in bytes and may be that of the whole buffer, not of the text, so the copy also
  // stops at the first zero. With a 64-byte buffer holding "Haus", four characters are copied and
  // rootBytes becomes 8.
  const std::size_t characters = std::min(bytes / 2, std::size_t{kMaxWordLetters});
  std::memset(w.rootText, 0, sizeof w.rootText);
  std::size_t n = 0;
  while (n < characters && text[n] != 0) {
    w.rootText[n] = text[n];
    ++n;
  }
  w.rootBytes = static_cast<std::uint16_t>(2 * n);
  // Tells FormsOfWord that a root is ready and that its forms come next.
  w.rootDelivered = true;
}

// The next root of the word; LXM_ST_OK with it written (and kept) or a status that ends.
std::uint16_t NextRoot(InstanceState& state, const WordFormsCall& call, bool& rootsNext,
                       bool& answer) {
  WordFormsState& w = state.forms.wordForms;
  for (;;) {
    RootsCall roots;
    roots.text = call.text;
    roots.start = call.start;
    roots.options = w.options;
    roots.end = call.end;
    roots.output = call.output;
    roots.size = call.size;
    roots.reply = call.reply;
    // The reading of the root lands in the stored state, where the selector test and the later
    // generation find it.
    roots.record = &w.root;
    roots.next = rootsNext;
    // Raised before the call, so that a further round of this loop, or of the caller's, moves on
    // to the next root.
    rootsNext = true;
    const std::uint16_t status = FindRoots(state, roots);
    if (status != LXM_ST_OK && status != LXM_ST_BUFFER_TOO_SMALL) return status;
    // Roots marked as abbreviations are skipped, and text of theirs that still waits goes with
    // them.
    if ((w.root.prefixWord & mor::record::kPrefixAbbreviation) != 0) {
      LxmDropPending(state);
      continue;
    }
    // A root that did not fit is not whole in the caller's buffer, so its text is taken from the
    // pending bytes. This must come before the drop below, which would discard them.
    if (status == LXM_ST_BUFFER_TOO_SMALL) {
      KeepRoot(state, reinterpret_cast<const char16_t*>(state.pending.bytes.data()),
               state.pending.used);
    } else if (call.output != nullptr) {
      KeepRoot(state, call.output, call.size);
    }
    // Without a filter each remaining root is an answer in itself; with one, only a root that
    // passes the selector.
    answer = !call.filtered ||
             SelectorTest(state.tables, w.root.featureIndex, w.root.resultValue, w.selector) != 0;
    // A root that is not the answer does not wait either, nor does it answer that it did not
    // fit: its forms follow at once.
    if (!answer) {
      LxmDropPending(state);
      return LXM_ST_OK;
    }
    return status;
  }
}

}  // namespace

std::uint16_t FormsOfWord(InstanceState& state, const WordFormsCall& call) {
  WordFormsState& w = state.forms.wordForms;
  std::uint16_t ignored = 0;
  std::uint16_t& reply = ReplyOf(call.reply, ignored);
  bool rootsNext = call.next;
  if (!call.next) {
    if (state.pending.bytes) {
      LxmDropPending(state);
    } else {
      reply = 0;
    }
    w.rootDelivered = false;
    w.generationRunning = false;
    w.options = call.options;
    // Without a filter all forms are wanted, so the selector in the call is not used.
    w.selector = call.filtered ? call.selector : kSelectAll;
  } else if (const auto answer =
                 LxmHandOutPending(state, call.output, call.output != nullptr ? call.size : 0)) {
    return *answer;
  }
  for (;;) {
    // A new root is fetched only when the last one is used up. Otherwise this request starts or
    // continues the forms of the stored root.
    if (!w.rootDelivered && !w.generationRunning) {
      bool answer = true;
      const std::uint16_t status = NextRoot(state, call, rootsNext, answer);
      // A root that is an answer is returned on its own, and its forms start with the next
      // request. One that failed the filter falls through to its forms at once.
      if (status != LXM_ST_OK || answer) return status;
    }
    GenerateCall generate;
    // The forms are built from the kept text of the root, not from the word in the caller's text.
    generate.text = w.rootText;
    generate.start = 0;
    generate.end = w.rootBytes;
    generate.options = w.options;
    generate.output = call.output;
    generate.size = call.size;
    generate.reply = call.reply;
    generate.record = &w.root;
    generate.selector = w.selector;
    // False for the first form of a root, which makes GenerateForms convert the text and start
    // over; true afterwards.
    generate.next = w.generationRunning;
    const std::uint16_t status = GenerateForms(state, generate);
    // A root whose text does not convert back into one word of the alphabet (a stored
    // space, say) has no forms to build; the roots after it still follow.
    const bool noForms =
        (status == LXM_ST_BAD_WORD || status == LXM_ST_BAD_SPAN) && !w.generationRunning;
    if (status == LXM_ST_NO_MORE || noForms) {
      // With both flags cleared, the next round fetches another root; NextRoot ends the loop when
      // none is left.
      w.rootDelivered = false;
      w.generationRunning = false;
      rootsNext = true;
      continue;
    }
    // Also set when the form did not fit, so that the next request carries on with this root
    // instead of starting it again.
    w.generationRunning = true;
    return status;
  }
}

std::uint16_t LinkedEntriesOf(InstanceState& state, const TagRecord* record, char16_t* output,
                              std::uint16_t size, std::uint16_t* reply, bool next) {
  std::uint16_t ignored = 0;
  std::uint16_t& replyWord = ReplyOf(reply, ignored);
  LexiconContext lexicon = LexiconOf(state);
  if (next) {
    if (const auto answer = LxmHandOutPending(state, output, output != nullptr ? size : 0)) {
      return *answer;
    }
  } else {
    if (state.pending.bytes) {
      LxmDropPending(state);
    } else {
      replyWord = 0;
    }
    // The entry value is stored because the record is not read on later requests. A null record
    // gives 0, which ends the series at once.
    state.forms.linkedEntry = record != nullptr ? record->entryValue : 0;
  }
  const std::uint16_t value = state.forms.linkedEntry;
  if (value == 0 || LinkedEntryNext(lexicon, value, next) != 1) return LXM_ST_NO_MORE;
  const ResultContext context{state.tables, state.language, state.pending};
  // Linked entries are written with a default ResultCase, since no base form is at hand whose
  // capitals they could follow.
  return LxmAnswerWritten(WriteResult(context, state.lexicon.linkedWord, output,
                                      output != nullptr ? size : 0, ResultCase{}),
                          replyWord);
}
