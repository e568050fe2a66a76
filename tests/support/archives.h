// LZH archives for Windows tests, written by the archive library itself.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct Member {
  std::string name;
  std::string bytes;
};

// Writes an archive at path holding the members in this order; a name may
// hold folders ("ART\\SKY.BMP").
void WriteArchive(const std::string& path, const std::vector<Member>& members);

}  // namespace testsupport
