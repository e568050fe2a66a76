#include "archive/entry_filter.h"

#include "archive/lzh_format.h"
#include "controldata/selection_string.h"

namespace archive {

bool HasMemberMark(const std::uint8_t* block) {
  return block[kLzhMethodAt] == '-' && block[kLzhMethodAt + 1] == 'l';
}

bool EntryIsReported(bool member, const char* filter, const char* name) {
  if (!member || filter == nullptr || filter[0] == '*') return true;
  return controldata::MatchSelection(name, filter) != 0;
}

}  // namespace archive
