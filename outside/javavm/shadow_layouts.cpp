#include "shadow_layouts.h"

namespace javavm {

namespace {

constexpr char kString[] = "Ljava/lang/String;";

constexpr ShadowField kQueryFields[] = {
    {4, "m_MaxHits", "I"},      {8, "m_SearchSubDirs", "Z"},  {12, "m_SortResults", "Z"},
    {16, "m_StartNumber", "I"}, {20, "m_DirFilter", kString}, {24, "m_FileFilter", kString},
};

constexpr ShadowField kTopicWrapperFields[] = {
    {16, "nativeThreadID1", "I"},
    {20, "nativeThreadID2", "I"},
    {24, "nativeThreadID3", "I"},
};

constexpr ShadowField kMorphologyFields[] = {
    {8, "MorphContext", "I"}, {12, "ResultsDone", "I"},       {16, "m_Language", kString},
    {20, "m_Path", kString},  {24, "m_InputString", kString},
};

constexpr ShadowLayout kLayouts[] = {
    {"Pellucor/JavaWrappers/ZX/ZXQuery", 28, kQueryFields},
    {"Pellucor/JavaWrappers/Gloamwit/WrapperImp", 28, kTopicWrapperFields},
    {"Pellucor/JavaWrappers/Morphology/Morphology", 28, kMorphologyFields},
};

}  // namespace

std::span<const ShadowLayout> ShadowLayouts() {
  return kLayouts;
}

}  // namespace javavm
