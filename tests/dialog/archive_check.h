// Archives as the tests check them afterwards: the members and bytes the
// library reads back, and Debian's lhasa testing every member; and archives
// as another packer, Debian's jlha, writes them.
#pragma once

#include <string>
#include <utility>
#include <vector>

using ArchiveContents = std::vector<std::pair<std::string, std::string>>;

// Every member in archive order, upper-cased as listed, with its bytes as the
// library extracts them.
ArchiveContents ReadArchive(const std::string& archive);

// Whether `lhasa t` tests every member the library lists, and at least one,
// and passes them; Wine starts the Unix program itself.
bool LhasaAccepts(const std::string& archive);

// Makes the archive anew with `jlha COMMAND` (a2, a1o6 ...) of the files, in
// this order, a name's folders ("ART\\SKY.BMP") made as real folders; a name
// ending in "\\" is a folder that jlha packs whole, its entry and the files
// listed after it. Wine starts the Unix program itself.
void WriteWithJlha(const std::string& archive, const std::string& command,
                   const ArchiveContents& files);
