#include "member_ids.h"

#include <mutex>
#include <vector>

namespace javavm {

namespace {

struct MemberTable {
  std::mutex lock;
  std::vector<Member> members;
};

MemberTable& Table() {
  static auto* table = new MemberTable();
  return *table;
}

}  // namespace

// A member looked up again after its class was unbound gets its old number, so
// the table does not grow with every binding. The VM may give fields of two
// classes one identifier (it names their position), so the kind must match too.
std::int32_t RegisterMember(const Member& member) {
  MemberTable& table = Table();
  std::lock_guard guard(table.lock);
  for (std::size_t i = 0; i < table.members.size(); ++i) {
    const Member& known = table.members[i];
    if (known.id == member.id && known.isField == member.isField &&
        known.isStatic == member.isStatic && known.fieldKind == member.fieldKind &&
        known.shape.result == member.shape.result &&
        known.shape.arguments == member.shape.arguments && member.id != nullptr) {
      return static_cast<std::int32_t>(i);
    }
  }
  table.members.push_back(member);
  return static_cast<std::int32_t>(table.members.size() - 1);
}

std::optional<Member> FindMember(std::int32_t id) {
  MemberTable& table = Table();
  std::lock_guard guard(table.lock);
  if (id < 0 || static_cast<std::size_t>(id) >= table.members.size()) return std::nullopt;
  return table.members[static_cast<std::size_t>(id)];
}

}  // namespace javavm
