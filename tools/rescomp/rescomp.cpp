// rescomp: turns a module's registry scripts and version information into the
// C++ glue that the build compiles into the module.
//
//   rescomp --output FILE --module NAME [--description TEXT] [--version A.B.C.D]
//           [--language HEX] [--self-register] [--mark KEY]... [--export NAME=ORDINAL]...
//           [--script {CLSID} FILE]...
//
// --language is the version information's language (0x0409, US English, by default); its
// string block is named after it and the Western code page.
//
// --self-register and each --mark put an empty value of that name in the
// language-neutral string block, where a registrar looks for them.
//
// The glue holds the resource section (layout in platform/src/resource_section.h)
// in the ELF section ".tessary.rsrc", the table of exports by ordinal, and the
// constructor and destructor that announce the module to the platform.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "resource_section.h"

namespace {

namespace rs = resource_section;

constexpr std::uint32_t kResourceTypeVersion = 16;
constexpr std::uint32_t kResourceTypeRegistryScript = 32699;

// The fixed block's constant fields.
constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;
constexpr std::uint32_t kFixedStructVersion = 0x00010000;
constexpr std::uint32_t kFixedFlagsMask = 0x3F;
constexpr std::uint32_t kFileOsWindows32 = 0x00040004;
constexpr std::uint32_t kFileTypeDll = 2;

constexpr std::uint16_t kLanguageUsEnglish = 0x0409;
constexpr std::uint16_t kCodePageWestern = 0x04E4;
constexpr char kSelfRegisterBlock[] = "00000000";
constexpr char kSelfRegisterKey[] = "OLESelfRegister";
constexpr char kCompanyName[] = "Ostrel";
constexpr char kProductName[] = "Tessary";
constexpr char kLegalCopyright[] = "Copyright (C) Ostrel";

struct Export {
  std::string name;
  unsigned ordinal = 0;
};

struct Script {
  std::string clsid;
  std::string file;
};

struct Options {
  std::string output;
  std::string module;
  std::string description;
  std::string version = "2.1.0.0";
  std::uint16_t language = kLanguageUsEnglish;
  bool selfRegister = false;
  std::vector<std::string> marks;
  std::vector<Export> exports;
  std::vector<Script> scripts;
};

struct Resource {
  rs::ResourceKey type;
  rs::ResourceKey name;
  std::string data;
};

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "rescomp: " << message << "\n";
  std::exit(1);
}

std::optional<Export> ParseExport(const std::string& text) {
  const auto equals = text.find('=');
  if (equals == std::string::npos || equals == 0) return std::nullopt;
  try {
    std::size_t used = 0;
    const unsigned long ordinal = std::stoul(text.substr(equals + 1), &used);
    if (used != text.size() - equals - 1 || ordinal == 0 || ordinal > 0xFFFF) return std::nullopt;
    return Export{text.substr(0, equals), static_cast<unsigned>(ordinal)};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool IsClassIdentifier(const std::string& text) {
  static const std::string kShape = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kShape[i] == 'X' ? !std::isxdigit(static_cast<unsigned char>(text[i]))
                         : text[i] != kShape[i])
      return false;
  }
  return true;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  auto next = [&](int& i) -> std::string {
    if (i + 1 >= argc) Fail(std::string("missing value after ") + argv[i]);
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--output") {
      options.output = next(i);
    } else if (arg == "--module") {
      options.module = next(i);
    } else if (arg == "--description") {
      options.description = next(i);
    } else if (arg == "--version") {
      options.version = next(i);
    } else if (arg == "--language") {
      const std::string text = next(i);
      char* end = nullptr;
      const unsigned long value = std::strtoul(text.c_str(), &end, 16);
      if (text.empty() || *end != '\0' || value == 0 || value > 0xFFFF)
        Fail("a language is a hexadecimal number from 1 to FFFF: " + text);
      options.language = static_cast<std::uint16_t>(value);
    } else if (arg == "--self-register") {
      options.selfRegister = true;
    } else if (arg == "--mark") {
      options.marks.push_back(next(i));
    } else if (arg == "--export") {
      const std::string text = next(i);
      auto parsed = ParseExport(text);
      if (!parsed) Fail("an export is NAME=ORDINAL (ordinal 1 to 65535): " + text);
      options.exports.push_back(*parsed);
    } else if (arg == "--script") {
      std::string clsid = next(i);
      std::string file = next(i);
      if (!IsClassIdentifier(clsid)) Fail("not a class identifier in braces: " + clsid);
      options.scripts.push_back({clsid, file});
    } else {
      Fail("unknown argument: " + arg);
    }
  }
  if (options.output.empty() || options.module.empty()) Fail("--output and --module are needed");
  return options;
}

// "a.b.c.d" as the two 32-bit halves of the fixed block.
std::pair<std::uint32_t, std::uint32_t> ParseVersion(const std::string& text) {
  std::uint32_t parts[4] = {0, 0, 0, 0};
  std::istringstream in(text);
  std::string part;
  int count = 0;
  while (std::getline(in, part, '.')) {
    if (count == 4 || part.empty() || part.find_first_not_of("0123456789") != std::string::npos ||
        part.size() > 5 || std::stoul(part) > 0xFFFF)
      Fail("a version is A.B.C.D, each 0 to 65535: " + text);
    parts[count++] = static_cast<std::uint32_t>(std::stoul(part));
  }
  if (count != 4) Fail("a version is A.B.C.D, each 0 to 65535: " + text);
  return {parts[0] << 16 | parts[1], parts[2] << 16 | parts[3]};
}

// Appends one UTF-8 line as zero-terminated UTF-16LE; false on bad UTF-8.
bool AppendUtf16Entry(std::string& out, const std::string& line) {
  for (std::size_t i = 0; i < line.size();) {
    const unsigned char lead = static_cast<unsigned char>(line[i]);
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead > 0xF4 || line.size() - i <= static_cast<std::size_t>(extra))
      return false;
    std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const unsigned char trail = static_cast<unsigned char>(line[i + k]);
      if ((trail & 0xC0) != 0x80) return false;
      code = code << 6 | (trail & 0x3F);
    }
    static const std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
      return false;
    if (code >= 0x10000) {
      rs::AppendU16(out, static_cast<std::uint16_t>(0xD800 + ((code - 0x10000) >> 10)));
      rs::AppendU16(out, static_cast<std::uint16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      rs::AppendU16(out, static_cast<std::uint16_t>(code));
    }
    i += extra + 1;
  }
  rs::AppendU16(out, 0);
  return true;
}

// One entry a line; blank lines are skipped, since an empty entry ends the script.
std::string CompileScript(const Script& script) {
  std::ifstream in(script.file, std::ios::binary);
  if (!in) Fail("cannot read the registry script " + script.file);
  std::string data;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (!AppendUtf16Entry(data, line))
      Fail(script.file + ":" + std::to_string(number) + ": not UTF-8 text");
  }
  rs::AppendU16(data, 0);
  return data;
}

void AppendText(std::string& out, const std::string& text) {
  out += text;
  out.push_back('\0');
}

void AppendStringBlock(std::string& out, const std::string& block,
                       const std::vector<std::pair<std::string, std::string>>& fields) {
  AppendText(out, block);
  for (const auto& [key, value] : fields) {
    AppendText(out, key);
    AppendText(out, value);
  }
  out.push_back('\0');
}

std::string CompileVersion(const Options& options) {
  const auto [versionMs, versionLs] = ParseVersion(options.version);
  std::string data;
  const std::uint32_t fixed[rs::kFixedInfoWords] = {kFixedSignature,
                                                    kFixedStructVersion,
                                                    versionMs,
                                                    versionLs,
                                                    versionMs,
                                                    versionLs,
                                                    kFixedFlagsMask,
                                                    0,
                                                    kFileOsWindows32,
                                                    kFileTypeDll,
                                                    0,
                                                    0,
                                                    0};
  for (std::uint32_t word : fixed) rs::AppendU32(data, word);
  rs::AppendU32(data, 1);
  rs::AppendU16(data, options.language);
  rs::AppendU16(data, kCodePageWestern);

  const std::vector<std::pair<std::string, std::string>> fields = {
      {"FileDescription", options.description},
      {"OriginalFilename", options.module + ".dll"},
      {"FileVersion", options.version},
      {"LegalCopyright", kLegalCopyright},
      {"CompanyName", kCompanyName},
      {"ProductName", kProductName},
      {"ProductVersion", options.version},
  };
  char block[9];
  std::snprintf(block, sizeof block, "%04X%04X", options.language, kCodePageWestern);
  AppendStringBlock(data, block, fields);
  std::vector<std::string> marks = options.marks;
  if (options.selfRegister) marks.insert(marks.begin(), kSelfRegisterKey);
  if (!marks.empty()) {
    // The marks come first, in their order, then the fields.
    std::vector<std::pair<std::string, std::string>> marked;
    marked.reserve(marks.size() + fields.size());
    for (const std::string& mark : marks) marked.emplace_back(mark, "");
    marked.insert(marked.end(), fields.begin(), fields.end());
    AppendStringBlock(data, kSelfRegisterBlock, marked);
  }
  data.push_back('\0');
  return data;
}

void PadTo(std::string& out, std::size_t alignment) {
  while (out.size() % alignment != 0) out.push_back('\0');
}

// Lays out the header, the entry table, then each resource's texts and data.
std::string BuildSection(const std::vector<Resource>& resources) {
  std::string section(rs::kMagic, sizeof rs::kMagic);
  rs::AppendU32(section, rs::kFormatVersion);
  rs::AppendU32(section, static_cast<std::uint32_t>(resources.size()));
  rs::AppendU32(section, 0);
  const std::size_t tableOffset = section.size();
  section.resize(tableOffset + resources.size() * rs::kEntrySize);
  auto placeText = [&](const rs::ResourceKey& key) -> std::uint32_t {
    if (key.id != 0) return 0;
    const auto offset = static_cast<std::uint32_t>(section.size());
    AppendText(section, key.text);
    return offset;
  };
  for (std::size_t i = 0; i < resources.size(); ++i) {
    const Resource& resource = resources[i];
    std::string entry;
    const std::uint32_t typeText = placeText(resource.type);
    const std::uint32_t nameText = placeText(resource.name);
    PadTo(section, rs::kDataAlignment);
    rs::AppendU32(entry, resource.type.id);
    rs::AppendU32(entry, typeText);
    rs::AppendU32(entry, resource.name.id);
    rs::AppendU32(entry, nameText);
    rs::AppendU32(entry, static_cast<std::uint32_t>(section.size()));
    rs::AppendU32(entry, static_cast<std::uint32_t>(resource.data.size()));
    section += resource.data;
    section.replace(tableOffset + i * rs::kEntrySize, rs::kEntrySize, entry);
  }
  return section;
}

std::string ByteArray(const std::string& bytes) {
  std::string out;
  char buffer[16];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(buffer, sizeof buffer, "%s0x%02X,", i % 16 == 0 ? "\n    " : " ",
                  static_cast<unsigned char>(bytes[i]));
    out += buffer;
  }
  return out;
}

std::string Glue(const Options& options, const std::string& section) {
  std::ostringstream out;
  out << "// Generated by rescomp for " << options.module << ".dll; do not edit.\n"
      << "#include \"platform/module.h\"\n\n"
      << "// The module's own entry, when it defines one.\n"
      << "extern \"C\" __attribute__((weak, visibility(\"hidden\"))) BOOL DllMain(HMODULE, DWORD, "
         "void*);\n";
  for (const Export& entry : options.exports) out << "extern \"C\" void " << entry.name << "();\n";
  out << "\nnamespace {\n\n"
      << "alignas(16) __attribute__((section(\"" << rs::kSectionName
      << "\"), used)) const unsigned char kResources[] = {" << ByteArray(section) << "\n};\n\n";
  if (!options.exports.empty()) {
    out << "const ModuleOrdinal kOrdinals[] = {\n";
    for (const Export& entry : options.exports)
      out << "    {" << entry.ordinal << ", \"" << entry.name << "\", &" << entry.name << "},\n";
    out << "};\n\n";
  }
  const std::string ordinals = options.exports.empty() ? "nullptr" : "kOrdinals";
  out << "HMODULE moduleHandle = nullptr;\n\n"
      << "const ModuleDescriptor kDescriptor = {&moduleHandle, DllMain, " << ordinals << ", "
      << options.exports.size() << ", kResources, sizeof kResources};\n\n"
      << "__attribute__((constructor)) void AttachModule() {\n"
      << "  moduleHandle = PlatformAttachModule(&kDescriptor);\n}\n\n"
      << "__attribute__((destructor)) void DetachModule() {\n"
      << "  PlatformDetachModule(moduleHandle);\n}\n\n"
      << "}  // namespace\n";
  return out.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) Fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  std::vector<Resource> resources;
  resources.push_back(
      {{kResourceTypeVersion, {}}, {rs::kVersionResourceId, {}}, CompileVersion(options)});
  for (const Script& script : options.scripts) {
    resources.push_back({{kResourceTypeRegistryScript, {}},
                         {0, "\"" + script.clsid + "\""},
                         CompileScript(script)});
  }
  WriteFile(options.output, Glue(options, BuildSection(resources)));
  return 0;
}
