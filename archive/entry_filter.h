// Which entries of a baggage file a selection text reports: the rule of the
// directory walk, also applied by readers that keep a directory they walked.
#pragma once

#include <cstdint>

namespace archive {

// A header block that starts a member carries "-l" at bytes 2 and 3; any other
// block stands for the whole file.
bool HasMemberMark(const std::uint8_t* block);

// An entry without the member mark (the whole file) is always reported, as is
// every entry for no filter (nullptr) or a filter beginning with "*";
// otherwise an entry whose upper-cased name the selection takes.
bool EntryIsReported(bool member, const char* filter, const char* name);

}  // namespace archive
