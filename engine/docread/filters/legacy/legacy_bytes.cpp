#include "legacy_bytes.h"

#include "common/buffered_stream.h"
#include "filter_runtime.h"

NextCharacter PeekNextByte(FilterContext* context, const ByteClassTable& table) {
  const int next = BufferedStreamReadByte(context->reader);
  if (next < 0) return NextCharacter::kNone;
  BufferedStreamSeek(context->reader, -1, STREAM_SEEK_CUR, nullptr);
  return NextCharacterOfClass(table[static_cast<std::uint8_t>(next)]);
}

void EmitCodePageByte(FilterContext* context, std::uint8_t byte) {
  EmitCodeOrEndWord(context, context->charset->MapToFilterCode(byte));
}

void EndPendingWord(FilterContext* context) {
  if (context->word->byteLength > 0) EndWord(context);
}

void TakeTableByte(FilterContext* context, std::uint8_t byte, ByteClass byteClass,
                   const TableByteActions& actions) {
  if ((byteClass & BYTE_LETTER) != 0) {
    EmitByte(context, byte);
  } else if ((byteClass & BYTE_DIGIT) != 0) {
    EmitDigit(context, byte);
  } else if ((byteClass & BYTE_JOINER) != 0) {
    actions.joiner(context, byte, byteClass);
  } else if ((byteClass & BYTE_CODE_PAGE) != 0) {
    EmitCodePageByte(context, byte);
  } else if ((byteClass & (BYTE_SEPARATOR | BYTE_WILDCARD_SEPARATOR)) != 0) {
    EndPendingWord(context);
    actions.report(context, byteClass);
  }
}
