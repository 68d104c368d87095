#include "ansi_text.h"

#include <limits>
#include <new>

#include "platform/text.h"

namespace {

int CountOf(std::size_t size) {
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw std::bad_alloc();
  return static_cast<int>(size);
}

}  // namespace

// The conversions fail only when they run out of memory: text that does not
// convert is replaced, not refused.
std::string ToAnsi(std::u16string_view text) {
  if (text.empty()) return {};
  const int count = CountOf(text.size());
  const int needed =
      WideCharToMultiByte(CP_ACP, 0, text.data(), count, nullptr, 0, nullptr, nullptr);
  if (needed == 0) throw std::bad_alloc();
  std::string out(static_cast<std::size_t>(needed), '\0');
  if (WideCharToMultiByte(CP_ACP, 0, text.data(), count, out.data(), needed, nullptr, nullptr) == 0)
    throw std::bad_alloc();
  return out;
}

std::u16string FromAnsi(std::string_view text) {
  if (text.empty()) return {};
  const int count = CountOf(text.size());
  const int needed = MultiByteToWideChar(CP_ACP, 0, text.data(), count, nullptr, 0);
  if (needed == 0) throw std::bad_alloc();
  std::u16string out(static_cast<std::size_t>(needed), u'\0');
  if (MultiByteToWideChar(CP_ACP, 0, text.data(), count, out.data(), needed) == 0)
    throw std::bad_alloc();
  return out;
}
