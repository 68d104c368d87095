// The signature chain. Each entry tests fixed positions of the first bytes and, when they match,
// decides the format; the order matters where signatures overlap (a Unicode byte-order mark
// beats an HTML tag, a "Microsoft " banner beats plain text).
#include "format_chain.h"

#include <optional>

#include "prefix_header.h"
#include "text_kinds.h"

namespace {

using Verdict = std::optional<FormatType>;

constexpr FormatType kBinary = FMT_FLAGS_BINARY_UNSUPPORTED;

Verdict When(bool matches, FormatType format) {
  return matches ? Verdict{format} : std::nullopt;
}

// Record spreadsheets: a first record 00 00 02 00 xx 10, where xx gives the generation, and a
// protection record 4B 00 02 00 right after it in a protected file.
constexpr std::size_t kSheetGenerationOffset = 4;
constexpr std::size_t kSheetSecondRecordOffset = 6;

Verdict RecordSpreadsheet(const SniffBuffer& b) {
  if (!b.Has(0, {0x00, 0x00, 0x02, 0x00}) || b[5] != 0x10) return std::nullopt;
  const bool isProtected = b.Has(kSheetSecondRecordOffset, {0x4B, 0x00, 0x02, 0x00});
  const FormatType protection = isProtected ? FMT_FLAGS_PROTECTED : 0;
  switch (b[kSheetGenerationOffset]) {
    case 0x01:
      return protection | FMT_SHEET_1001;
    case 0x02:
      return protection | FMT_SHEET_1002;
    case 0x07:
      return protection | FMT_SHEET_1007;
    default:
      return std::nullopt;
  }
}

// Word for Windows 1.x and 2.0. With bit 2 of byte 10 set the file is not taken for one, and the
// chain goes on with it.
constexpr std::size_t kWinWord2FlagsOffset = 10;
constexpr BYTE kWinWord2OtherKindBit = 0x04;
constexpr std::size_t kWinWord2EncryptionOffset = 11;
constexpr BYTE kWinWord2EncryptedBit = 0x01;

Verdict WinWord2(const SniffBuffer& b) {
  if (!b.Has(0, {0x9B, 0xA5, 0x21, 0x00}) && !b.Has(0, {0xDB, 0xA5, 0x2D, 0x00})) {
    return std::nullopt;
  }
  if (b[kWinWord2FlagsOffset] & kWinWord2OtherKindBit) return std::nullopt;
  if (b[kWinWord2EncryptionOffset] & kWinWord2EncryptedBit) {
    return FMT_FLAGS_PROTECTED | FMT_WINWORD_2;
  }
  return FMT_WINWORD_2;
}

// Word 6 and its Far East editions: a magic word, a zero byte at 3 and, for the Far East ones,
// 09 at 6 with the edition's letter at 4.
constexpr std::size_t kFarEastMarkOffset = 6;
constexpr BYTE kFarEastMark = 0x09;
constexpr std::size_t kFarEastLetterOffset = 4;

Verdict WinWord6(const SniffBuffer& b) {
  return When(b[0] == 0xDC && b[1] == 0xA5 && b[3] == 0x00, FMT_WINWORD_6);
}

Verdict WinWord6Japanese(const SniffBuffer& b) {
  return When(b[0] == 0x97 && b[1] == 0xA6 && b[3] == 0x00 && b[kFarEastMarkOffset] == kFarEastMark,
              FMT_WINWORD_6_JAPANESE);
}

Verdict WinWord6SimplifiedChinese(const SniffBuffer& b) {
  return When(b[0] == 0x99 && b.IsOneOf(1, {0xA6, 0x80}) && b[3] == 0x00 &&
                  b.IsOneOf(kFarEastLetterOffset, {'I', 'a'}) &&
                  b[kFarEastMarkOffset] == kFarEastMark,
              FMT_WINWORD_6_SIMPLIFIED_CHINESE);
}

Verdict WinWord6TraditionalChinese(const SniffBuffer& b) {
  return When(b[0] == 0x99 && b[1] == 0xA6 && b[3] == 0x00 &&
                  b.IsOneOf(kFarEastLetterOffset, {'G', 'K', '_'}) &&
                  b[kFarEastMarkOffset] == kFarEastMark,
              FMT_WINWORD_6_TRADITIONAL_CHINESE);
}

Verdict WinWord6Korean(const SniffBuffer& b) {
  return When(b[0] == 0x98 && b[1] == 0xA6 && b[3] == 0x00 && b[kFarEastMarkOffset] == kFarEastMark,
              FMT_WINWORD_6_KOREAN);
}

// The version number at 2 keeps the Word 97 layout up to 0x01FF: later word processors that
// write this format (version 0x0101 and on) set its high byte to 1.
Verdict WinWord97(const SniffBuffer& b) {
  return When(b[0] == 0xEC && b[1] == 0xA5 && b[3] <= 0x01, FMT_WINWORD_97);
}

Verdict Signature1200(const SniffBuffer& b) {
  return When(b[0] == 0x12 && b[1] == 0x00 && b[3] == 0x00 && b[4] == 0x0A && b[6] == 0x01,
              FMT_FLAG_UNSUPPORTED | FMT_SIG_1200);
}

Verdict CompoundFile(const SniffBuffer& b) {
  return When(b.Has(0, {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}), FMT_FLAG_COMPOUND);
}

Verdict PropertySet(const SniffBuffer& b) {
  return When(b.Has(0, {0xFE, 0xFF, 0x00, 0x00}), FMT_PROPERTY_SET);
}

Verdict MailMessage(const SniffBuffer& b) {
  return When(b.HasText(0, "Received:"), FMT_FLAG_UNSUPPORTED | FMT_MAIL_MESSAGE);
}

Verdict Executable(const SniffBuffer& b) {
  return When(b.HasText(0, "MZ") && b[12] == 0xFF && b[13] == 0xFF && b.IsOneOf(3, {0x00, 0x01}),
              kBinary | FMT_EXECUTABLE);
}

// Shorter files with this opening are something else.
constexpr std::size_t kSignature325EMinimumSize = 210;

Verdict Signature325E(const SniffBuffer& b) {
  return When(b.Has(0, {0x32, 0x5E, 0x10, 0x10}) && b.ReadCount() >= kSignature325EMinimumSize,
              FMT_FLAG_UNSUPPORTED | FMT_SIG_325E);
}

Verdict VersionSection(const SniffBuffer& b) {
  return When(b.HasText(0, "[ver]\r\n\t4\r\n"), FMT_VER_SECTION);
}

Verdict Rtf(const SniffBuffer& b) {
  return When(b.HasText(0, "{\\rtf1"), FMT_RTF);
}

Verdict Wave(const SniffBuffer& b) {
  return When(b.HasText(0, "RIFF") && b.HasText(8, "WAVEfmt "), kBinary | FMT_WAVE);
}

Verdict TrueTypeFont(const SniffBuffer& b) {
  return When(b.Has(0, {0x00, 0x01, 0x00, 0x00}) && IsTrueTypeFont(b), kBinary | FMT_TRUETYPE);
}

Verdict WinHelp(const SniffBuffer& b) {
  return When(b.Has(0, {0x3F, 0x5F, 0x03, 0x00}) && b.AllAre(8, 4, 0xFF),
              FMT_FLAG_BINARY | FMT_WINHELP);
}

// A full-text index of another product comes in three openings.
Verdict FullTextIndex(const SniffBuffer& b) {
  return When(b.Has(0, {0x80, 0x80, 0x82, 0x08, 0x01, 0x00, 0x01, 0x00}) ||
                  b.Has(0, {0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00}) ||
                  b.HasText(0, "Microsoft (R) Full-text index format"),
              kBinary | FMT_FULLTEXT_INDEX);
}

// An "ar" archive, or a library of object modules with its own header.
Verdict ObjectLibrary(const SniffBuffer& b) {
  const bool archive = b.HasText(0, "!<arch>\n") && b.AllAre(9, 15, ' ');
  const bool library = b.Has(0, {0xF0, 0x0D, 0x00, 0x00}) && b.AllAre(8, 8, 0x00) && b[16] == 0x80;
  return When(archive || library, kBinary | FMT_OBJECT_LIBRARY);
}

Verdict Gif(const SniffBuffer& b) {
  return When(b.HasText(0, "GIF8") && b.IsOneOf(4, {'7', '9'}) && b[5] == 'a', kBinary | FMT_GIF);
}

Verdict Png(const SniffBuffer& b) {
  return When(b.Has(0, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), kBinary | FMT_PNG);
}

// A placeable metafile, or a plain one.
Verdict Metafile(const SniffBuffer& b) {
  return When(b.Has(0, {0xD7, 0xCD, 0xC6, 0x9A}) || b.Has(0, {0x01, 0x00, 0x09, 0x00}),
              kBinary | FMT_WMF);
}

Verdict EnhancedMetafile(const SniffBuffer& b) {
  return When(b.Has(0, {0x01, 0x00, 0x00, 0x00, 0x58, 0x00, 0x00, 0x00}) &&
                  b.Has(40, {0x20, 'E', 'M', 'F', 0x00, 0x00, 0x01, 0x00}),
              kBinary | FMT_EMF);
}

// "BM", then a header size of 40, 12 or 64 at offset 14 with the bytes around it zero.
Verdict Bitmap(const SniffBuffer& b) {
  return When(b.HasText(0, "BM") && b[12] == 0x00 && b[13] == 0x00 && b.AllAre(15, 3, 0x00) &&
                  b.IsOneOf(14, {0x28, 0x0C, 0x40}),
              kBinary | FMT_BMP);
}

Verdict EpsBinary(const SniffBuffer& b) {
  return When(b.Has(0, {0xC5, 0xD0, 0xD3, 0xC6}), kBinary | FMT_EPS_BINARY);
}

Verdict PostScript(const SniffBuffer& b) {
  return When(b[0] == '%' && b.IsOneOf(1, {'!', '%'}) && b.HasText(2, "PS-Adobe"),
              kBinary | FMT_POSTSCRIPT);
}

// A sequence header followed by the fixed bytes of the first picture's headers.
Verdict Mpeg(const SniffBuffer& b) {
  return When(b.Has(0, {0x00, 0x00, 0x01, 0xB3}) && b[9] == 0xFF && b[10] == 0xE0 &&
                  b.Has(12, {0x00, 0x00, 0x01}) && b[16] == 0x00 && b.Has(20, {0x00, 0x00, 0x01}) &&
                  b[24] == 0x00 && b.Has(28, {0x00, 0x00, 0x01}),
              kBinary | FMT_MPEG);
}

// A JPEG marker after the start of image: a quantisation table of a small length, or any
// marker whose length's low byte is 0A to 0D.
Verdict JpegMarker(const SniffBuffer& b) {
  if (!b.Has(0, {0xFF, 0xD8, 0xFF})) return std::nullopt;
  const bool quantisation = b[3] == 0xDB && b[6] <= 0x03;
  const bool shortSegment = b[6] >= 0x0A && b[6] <= 0x0D;
  return When(quantisation || shortSegment, kBinary | FMT_JPEG);
}

// A JFIF application segment, whatever the first three bytes are.
Verdict JpegJfif(const SniffBuffer& b) {
  return When(b[3] == 0xE0 && b.HasText(6, "JFIF"), kBinary | FMT_JPEG);
}

Verdict Pcx(const SniffBuffer& b) {
  return When(b[0] == 0x0A && b[2] == 0x01 && b.IsOneOf(1, {0x00, 0x02, 0x03, 0x05}),
              kBinary | FMT_PCX);
}

Verdict Zip(const SniffBuffer& b) {
  return When(b.Has(0, {'P', 'K', 0x03, 0x04}), kBinary | FMT_ZIP);
}

// An object module in one of two record formats.
Verdict ObjectModule(const SniffBuffer& b) {
  const bool records = b[0] == 0x80 && b[2] == 0x00 && b.IsOneOf(1, {0x0C, 0x0B, 0x0E});
  const bool common = b[0] == 0x4C && b[1] == 0x01 && b[3] == 0x00 && b[7] == '1';
  return When(records || common, kBinary | FMT_OBJECT_MODULE);
}

// Once the banner matches, this entry decides: the two databases, or binary text.
constexpr std::size_t kBannerLength = 10;

Verdict MicrosoftBanner(const SniffBuffer& b) {
  if (!b.HasText(0, "Microsoft ")) return std::nullopt;
  if (b.HasText(kBannerLength, "C/C++ program database ")) return kBinary | FMT_PROGRAM_DATABASE;
  if (b.HasText(kBannerLength, "Linker Database") &&
      b.Has(kBannerLength + 15, {0x0A, 0x07, 0x1A, 0x00, 0x00, 0x00, 0x00})) {
    return kBinary | FMT_LINKER_DATABASE;
  }
  return FMT_FLAG_BINARY | FMT_TEXT;
}

Verdict PrecompiledHeader(const SniffBuffer& b) {
  return When(b.HasText(0, "VCPCH0") && b.AllAre(6, 6, 0x00) && b[15] == 0x90,
              kBinary | FMT_PRECOMPILED_HEADER);
}

Verdict SignatureAd2b(const SniffBuffer& b) {
  return When(b.Has(0, {0xAD, 0x2B, 0x30, 0x00, 0x00}) && b[7] == 0x00 && b[10] == 0x00 &&
                  b[11] == 0x00 && b[14] == 0x00 && b[15] == 0x00,
              kBinary | FMT_SIG_AD2B);
}

Verdict BorlandProject(const SniffBuffer& b) {
  return When(b.HasText(0, "Borland C++ Project File"), kBinary | FMT_BORLAND_PROJECT);
}

// A workbook stream's first record: the beginning-of-file record 09 08.
Verdict ExcelBiff(const SniffBuffer& b) {
  return When(b[0] == 0x09 && b[1] == 0x08 && b[3] == 0x00 && b[4] == 0x00, FMT_EXCEL_BIFF);
}

Verdict SignatureFf40(const SniffBuffer& b) {
  return When(b.Has(0, {0xFF, '@', 'G', 'Q'}), kBinary | FMT_SIG_FF40);
}

Verdict Pdf(const SniffBuffer& b) {
  return When(b.HasText(0, "%PDF"), FMT_PDF);
}

Verdict StructuredTextStream(const SniffBuffer& b) {
  return When(b.HasText(0, "SsmgV.01"), FMT_SSMG);
}

// The font stream that sits beside a structured-text stream in its storage.
Verdict StructuredTextFonts(const SniffBuffer& b) {
  return When(b.HasText(0, "FontV.01"), FMT_FLAG_UNSUPPORTED | FMT_SSMG);
}

// "(This file must be converted with BinHex ...".
Verdict BinHex(const SniffBuffer& b) {
  return When(b.HasText(19, "converted") && b.HasText(34, "BinHex"),
              FMT_FLAG_UNSUPPORTED | FMT_BINHEX);
}

Verdict UnicodeText(const SniffBuffer& b) {
  return When(b.Has(0, {0xFF, 0xFE}) || b.Has(0, {0xFE, 0xFF}), FMT_UNICODE_TEXT);
}

Verdict Html(const SniffBuffer& b) {
  return When(LooksLikeHtml(b), FMT_HTML);
}

Verdict CodedText(const SniffBuffer& b) {
  return When(IsCodedText(b), FMT_FLAG_BINARY | FMT_CODED_TEXT);
}

Verdict PlainText(const SniffBuffer& b) {
  return When(IsPlainText(b), FMT_TEXT);
}

using Signature = Verdict (*)(const SniffBuffer&);

// In the order that decides between overlapping signatures.
constexpr Signature kChain[] = {
    ClassifyPrefixHeader,
    RecordSpreadsheet,
    WinWord2,
    WinWord6,
    WinWord6Japanese,
    WinWord6SimplifiedChinese,
    WinWord6TraditionalChinese,
    WinWord6Korean,
    WinWord97,
    Signature1200,
    CompoundFile,
    PropertySet,
    MailMessage,
    Executable,
    Signature325E,
    VersionSection,
    Rtf,
    Wave,
    TrueTypeFont,
    WinHelp,
    FullTextIndex,
    ObjectLibrary,
    Gif,
    Png,
    Metafile,
    EnhancedMetafile,
    Bitmap,
    EpsBinary,
    PostScript,
    Mpeg,
    JpegMarker,
    JpegJfif,
    Pcx,
    Zip,
    ObjectModule,
    MicrosoftBanner,
    PrecompiledHeader,
    SignatureAd2b,
    BorlandProject,
    ExcelBiff,
    SignatureFf40,
    Pdf,
    StructuredTextStream,
    StructuredTextFonts,
    BinHex,
    UnicodeText,
    Html,
    CodedText,
    PlainText,
};

}  // namespace

FormatType ClassifyFirstBytes(const SniffBuffer& b) {
  for (Signature signature : kChain) {
    if (Verdict format = signature(b)) return *format;
  }
  return FMT_FLAG_UNSUPPORTED | FMT_UNKNOWN;
}
