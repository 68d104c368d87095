// The indexer's morphology object over data files compiled from the example sources.
#include "zxmor_object.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "dispatch.h"
#include "mor_source.h"
#include "mor_writer.h"
#include "platform/module.h"

namespace {

// A folder of the test's own holding compiled data files.
class DataFolder {
 public:
  // mkdtemp replaces the six X characters in place, so it needs the writable buffer of pattern,
  // which afterwards holds the real path. If it fails, path_ stays empty.
  DataFolder() {
    const char* base = std::getenv("TEST_TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/zxmor-XXXXXX";
    path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  // The quotes keep a path with spaces together as one argument of the shell command.
  ~DataFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }

  // Compiles an example source into `name` inside the folder.
  void Add(const std::string& source, const std::string& name) const {
    const std::string sourcePath = std::string(MORPH_EXAMPLES_DIR) + "/" + source;
    std::ifstream in(sourcePath);
    std::stringstream text;
    text << in.rdbuf();
    AddText(text.str(), name);
  }
  // Parses the text and writes the compiled bytes in binary mode, so that no platform translates
  // bytes that look like line ends. Tests with a lexicon of their own call this directly.
  void AddText(const std::string& text, const std::string& name) const {
    const morphc::Bytes bytes = morphc::WriteMorFile(morphc::ParseSource(text, name));
    std::ofstream out(path_ + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The object counts its own references and starts at 1, so the smart pointer gives that one back
// through Release instead of deleting the object itself.
struct ObjectRelease {
  void operator()(IZXMor* object) const { object->Release(); }
};
using Object = std::unique_ptr<IZXMor, ObjectRelease>;

Object NewObject() {
  return Object(CreateZXMorObject());
}

// The roots of a word as text and flags.
struct Root {
  std::u16string text;
  std::uint8_t flags;
  bool operator==(const Root&) const = default;
};

// Asks for at most `maximum` roots and converts the stored records for comparison. The vector has
// one record more than that, so its data pointer is usable even for a maximum of 0.
std::vector<Root> RootsOf(IZXMor& object, const std::u16string& word, int maximum = 3) {
  std::vector<ZXMorRoot> records(static_cast<std::size_t>(maximum) + 1);
  const int count = object.GetRoots(word.c_str(), static_cast<std::int32_t>(word.size() * 2),
                                    records.data(), maximum);
  std::vector<Root> roots;
  for (int k = 0; k < count; ++k) {
    const ZXMorRoot& record = records[static_cast<std::size_t>(k)];
    char16_t text[kZXMorRootTextCapacity];
    // The text is copied into an aligned array before it is read as characters. The copy starts at
    // the record's own address, so it relies on the text being the first field.
    std::memcpy(text, reinterpret_cast<const std::uint8_t*>(&record), sizeof text);
    // The length is in bytes and leaves out the terminator: walk gives 8, hence 4 characters.
    const std::uint32_t length = record.byteLength;
    roots.push_back({std::u16string(text, length / 2), record.flags});
  }
  return roots;
}

class ZXMorObject : public testing::Test {
 protected:
  // The files are compiled once and shared by the tests of the suite. There is no French or
  // Italian file here, and tests below depend on that.
  static void SetUpTestSuite() {
    folder_ = new DataFolder;
    folder_->Add("english.morsrc", "HV40en.mor");
    folder_->Add("german.morsrc", "HV40de.mor");
  }
  static void TearDownTestSuite() { delete folder_; }
  static const std::string& Folder() { return folder_->path(); }

  static DataFolder* folder_;
};
DataFolder* ZXMorObject::folder_ = nullptr;

TEST_F(ZXMorObject, CountsReferencesAndAnswersNoInterface) {
  // A plain pointer instead of Object, because the test makes the last Release itself and checks
  // its answer.
  IZXMor* object = CreateZXMorObject();
  ASSERT_NE(object, nullptr);
  // Starts as a non-null value, so that the check below shows QueryInterface clearing it.
  void* out = &out;
  EXPECT_EQ(object->QueryInterface(IID_IUnknown, &out), E_NOTIMPL);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(object->AddRef(), 2u);
  EXPECT_EQ(object->Release(), 1u);
  EXPECT_EQ(object->Open(Folder().c_str(), ZXMOR_LANGUAGE_ENGLISH), 1);
  // The last release closes the open file with the object.
  EXPECT_EQ(object->Release(), 0u);
}

TEST_F(ZXMorObject, OpensTheFileOfTheLanguageAndRefusesOthers) {
  const std::string withSeparator = Folder() + "/";
  struct Case {
    std::string directory;
    std::int32_t language;
    std::int32_t expected;
  };
  const Case cases[] = {
      {Folder(), ZXMOR_LANGUAGE_ENGLISH, 1},
      {withSeparator, ZXMOR_LANGUAGE_GERMAN, 1},
      {Folder(), ZXMOR_LANGUAGE_FRENCH, 0},  // no such file in the folder
      {Folder(), 7, 0},
      {Folder(), 0, 0},
      {Folder() + "/missing", ZXMOR_LANGUAGE_ENGLISH, 0},
  };
  for (const Case& c : cases) {
    Object object = NewObject();
    EXPECT_EQ(object->Open(c.directory.c_str(), c.language), c.expected)
        << c.directory << " " << c.language;
  }
}

TEST_F(ZXMorObject, AFailedSecondOpenLeavesTheObjectClosed) {
  Object object = NewObject();
  ASSERT_EQ(object->Open(Folder().c_str(), ZXMOR_LANGUAGE_ENGLISH), 1);
  // Close is declared in ZXMor and not as an override, hence the cast. The second call finds
  // nothing open and answers 0.
  EXPECT_EQ(static_cast<ZXMor*>(object.get())->Close(), 1);
  EXPECT_EQ(static_cast<ZXMor*>(object.get())->Close(), 0);
  ASSERT_EQ(object->Open(Folder().c_str(), ZXMOR_LANGUAGE_ENGLISH), 1);
  // Open closes the current file before it tries the next one, so this failure does not bring the
  // English file back and the Close after it answers 0.
  EXPECT_EQ(object->Open(Folder().c_str(), ZXMOR_LANGUAGE_FRENCH), 0);
  EXPECT_EQ(static_cast<ZXMor*>(object.get())->Close(), 0);
  ZXMorRoot roots[3];
  // A non-zero mark, to show that GetRoots clears the first record's flags even when it answers 0
  // for a closed object.
  roots[0].flags = 0x7F;
  const std::u16string word = u"walks";
  EXPECT_EQ(object->GetRoots(word.c_str(), 10, roots, 3), 0);
  EXPECT_EQ(roots[0].flags, 0);
  char16_t key[kZXMorPhoneticKeyCapacity];
  EXPECT_EQ(object->PhoneticKey(word.c_str(), key), 0);
}

TEST_F(ZXMorObject, MergesTheFlagsOfReadingsThatShareARoot) {
  Object object = NewObject();
  ASSERT_EQ(object->Open(Folder().c_str(), ZXMOR_LANGUAGE_ENGLISH), 1);
  // "walks": the plural of the noun (category of mask 0) and the verb's third person (mask 1).
  EXPECT_EQ(RootsOf(*object, u"walks"),
            (std::vector<Root>{{u"walk", ZXMOR_ROOT_FLAG_01 | ZXMOR_ROOT_FLAG_02}}));
  // Here the verb is the sole reading, so the flag that the noun added to walks is absent.
  EXPECT_EQ(RootsOf(*object, u"walked"), (std::vector<Root>{{u"walk", ZXMOR_ROOT_FLAG_02}}));
  EXPECT_EQ(RootsOf(*object, u"house"), (std::vector<Root>{{u"house", ZXMOR_ROOT_FLAG_01}}));
  EXPECT_TRUE(RootsOf(*object, u"qqq").empty());
}

// "abz" has five stems, one for each ending that replaces its z.
constexpr char kFiveRoots[] = R"(format long
[alphabet]
a 0x0061
b 0x0062
c 0x0063
d 0x0064
e 0x0065
f 0x0066
z 0x007A
[tags]
reading 0
noun 1
[features]
n: reading noun
[masks]
0: noun
[class-ranges]
all: 1
[endings]
z-: z - ranges=all
z-c: z c ranges=all
z-d: z d ranges=all
z-e: z e ranges=all
z-f: z f ranges=all
[paradigms]
p 1: z-
[lexicon]
ab paradigm=p tags=n
abc paradigm=p tags=n
abd paradigm=p tags=n
abe paradigm=p tags=n
abf paradigm=p tags=n
)";

TEST_F(ZXMorObject, StoresNoMoreRootsThanTheMaximum) {
  // The Italian name serves merely to select this file; a folder of its own keeps it out of the
  // shared one.
  DataFolder folder;
  folder.AddText(kFiveRoots, "HV40it.mor");
  Object object = NewObject();
  ASSERT_EQ(object->Open(folder.path().c_str(), ZXMOR_LANGUAGE_ITALIAN), 1);
  // Five roots are found but three fit, so the first three stay, in the order in which the
  // requests answer them.
  const std::vector<Root> three = RootsOf(*object, u"abz", 3);
  EXPECT_EQ(three, (std::vector<Root>{{u"ab", ZXMOR_ROOT_FLAG_01},
                                      {u"abc", ZXMOR_ROOT_FLAG_01},
                                      {u"abd", ZXMOR_ROOT_FLAG_01}}));
  // With room for eight, abe and abf follow and the count is 5.
  EXPECT_EQ(RootsOf(*object, u"abz", 8).size(), 5u);
}

TEST_F(ZXMorObject, NeverWritesPastTheCallersRecords) {
  Object object = NewObject();
  ASSERT_EQ(object->Open(Folder().c_str(), ZXMOR_LANGUAGE_ENGLISH), 1);
  ZXMorRoot roots[2];
  // The fill pattern makes a write to a record show up in its flags.
  std::memset(roots, 0xAB, sizeof roots);
  const std::u16string word = u"walks";
  // With a maximum of 0 even the first record's flags must stay as they were, and a null array is
  // answered with 0.
  EXPECT_EQ(object->GetRoots(word.c_str(), 10, roots, 0), 0);
  EXPECT_EQ(object->GetRoots(word.c_str(), 10, nullptr, 3), 0);
  EXPECT_EQ(roots[0].flags, 0xAB);
  // The second record lies beyond the maximum of 1, so its flags keep the pattern.
  EXPECT_EQ(object->GetRoots(word.c_str(), 10, roots, 1), 1);
  EXPECT_EQ(roots[1].flags, 0xAB);
  // Lengths that the request's offsets cannot carry are refused, not wrapped.
  EXPECT_EQ(object->GetRoots(word.c_str(), 0x10000 + 10, roots, 1), 0);
  EXPECT_EQ(object->GetRoots(word.c_str(), -2, roots, 1), 0);
}

TEST_F(ZXMorObject, WidensThePhoneticKeyOfTheRequest) {
  Object object = NewObject();
  ASSERT_EQ(object->Open(Folder().c_str(), ZXMOR_LANGUAGE_ENGLISH), 1);
  const std::u16string word = u"house";

  // The same request sent through an instance of the test's own.
  std::vector<std::uint8_t> block(kLxmInstanceSize, 0);
  auto* instance = reinterpret_cast<LxmInstance*>(block.data());
  const std::string path = Folder() + "/HV40en.mor";
  const LxmFileName name{0, path.c_str()};
  LxmRequest open;
  std::memset(&open, 0, sizeof open);
  open.code = LXM_RQ_OPEN;
  open.instance = instance;
  open.open.file = &name;
  open.open.language = LxmLetterPair('E', 'N');
  // The dispatcher puts its status into the field that carried the request code, which is why the
  // code is compared with LXM_ST_OK afterwards.
  LxmDispatch(&open);
  ASSERT_EQ(open.code, LXM_ST_OK);
  // The key arrives as single bytes although the output field is typed as char16_t. The zero fill
  // lets strlen find its end.
  std::uint8_t expected[128] = {};
  LxmRequest request;
  std::memset(&request, 0, sizeof request);
  request.code = LXM_RQ_PHONETIC_KEY;
  request.instance = instance;
  // The option word equals the one that ZXMor::PhoneticKey sends; with a different one the two
  // keys need not agree.
  request.spanOutput.span = {word.c_str(), 0, 0, 0x0800};
  request.spanOutput.output = reinterpret_cast<char16_t*>(expected);
  request.spanOutput.size = sizeof expected;
  // The end is a byte offset, so the five characters of house give 10.
  request.spanOutput.end = static_cast<std::uint16_t>(word.size() * 2);
  LxmDispatch(&request);
  ASSERT_EQ(request.code, LXM_ST_OK);
  LxmRequest close;
  std::memset(&close, 0, sizeof close);
  close.code = LXM_RQ_CLOSE;
  close.instance = instance;
  LxmDispatch(&close);

  char16_t key[kZXMorPhoneticKeyCapacity];
  // Filled with 0xFF so that a high byte left unwritten, or a missing terminator, fails the
  // comparisons below.
  std::memset(key, 0xFF, sizeof key);
  const std::int32_t length = object->PhoneticKey(word.c_str(), key);
  ASSERT_EQ(length, static_cast<std::int32_t>(std::strlen(reinterpret_cast<char*>(expected))));
  ASSERT_GT(length, 0);
  for (std::int32_t k = 0; k < length; ++k) EXPECT_EQ(key[k], expected[k]) << k;
  EXPECT_EQ(key[length], 0);
}

// Both builds export the object; each opens the files of its own name prefix.
TEST_F(ZXMorObject, EachBuildOpensItsOwnFiles) {
  // The same English source under the other prefix, so the two folders differ in the file name and
  // not in the content.
  DataFolder second;
  second.Add("english.morsrc", "VU35en.mor");
  struct Case {
    const char* module;
    const std::string& folder;
  };
  // Case holds references, so the address comparison further down can tell which folder belongs to
  // the current module.
  for (const Case& c : {Case{"lexmod.dll", Folder()}, Case{"altspell.dll", second.path()}}) {
    HMODULE module = LoadLibraryA(c.module);
    ASSERT_NE(module, nullptr) << c.module;
    auto create = reinterpret_cast<CreateZXMorFunction>(GetProcAddress(module, kCreateZXMorExport));
    ASSERT_NE(create, nullptr) << c.module;
    // The name and the ordinal must lead to the same function.
    EXPECT_EQ(reinterpret_cast<void*>(create), reinterpret_cast<void*>(GetProcAddress(
                                                   module, MAKEINTRESOURCEA(kCreateZXMorOrdinal))));
    IZXMor* own = create();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Open(c.folder.c_str(), ZXMOR_LANGUAGE_ENGLISH), 1) << c.module;
    const std::string& other = &c.folder == &Folder() ? second.path() : Folder();
    // The other folder has an English file too, but under the other build's prefix, so it is not
    // found.
    EXPECT_EQ(own->Open(other.c_str(), ZXMOR_LANGUAGE_ENGLISH), 0) << c.module;
    // The object has to go before FreeLibrary, because the code of its Release lies in the module.
    EXPECT_EQ(own->Release(), 0u);
    FreeLibrary(module);
  }
}

}  // namespace
