// The archive library's results: 0 for success, otherwise one of these codes,
// each with a sentence that tells the author what went wrong.
#pragma once

#include <cstdint>

namespace arvox {

enum class ArcError : std::uint16_t {
  none = 0,
  archiveOpen = 1,      // the archive cannot be opened
  headerTruncated = 2,  // a member header ends before its stated size
  headerTooSmall = 3,   // header size smaller than the fixed part
  headerChecksum = 4,
  headerLevel = 5,      // a member not in the editor's form where one is changed
  dataTruncated = 6,    // member data past the end of the archive
  crcMismatch = 7,
  dataCorrupt = 8,      // packed data that cannot be decoded
  methodUnsupported = 9,
  memberNotFound = 10,
  unsafeName = 11,      // a name that would leave the target folder
  nameTooLong = 12,
  fileOpen = 13,        // the file to add cannot be opened
  fileRead = 14,        // the file to add could not be read to its end
  fileTooLarge = 15,
  writeFailed = 16,     // the new file could not be written
  replaceFailed = 17,   // the new file could not be put in place of the old
  badRequest = 18,      // the request block is not what the library takes
  archiveRead = 19,     // reading the archive failed
  archiveInUse = 20,    // another update of the archive did not end in time
  readOnly = 21,        // the archive, or a file to be replaced
  notAnArchive = 22,    // bytes after the end mark: the file is something else
  notEnoughSpace = 23,  // at the target, for what is to be written
  accessDenied = 24,    // the system refused to open or write a file
  readOnlyMedium = 25,  // a read-only disk or file system
  notRegularFile = 26,  // the file to add is a folder, a device or a pipe
  fileChanged = 27,     // the file to add grew or was written while it was read
  notLzhArchive = 28,   // no member header and not the empty archive; or no regular file
  nameNotListed = 29,   // a name the editor's list cannot show whole
  selfExtracting = 30,  // an archive after a program: read, not changed
  memberTooLarge = 31,  // 4 GiB or more, or a header over 64 KiB
  levelUnknown = 32,    // a header level above 3
  fileExists = 33,      // a file is where a member would be written, and is kept
};

// The library's own words for `error`; never null.
const char* ErrorMessage(ArcError error);

// The error of a failed open or write, told from the system's reason
// (`error`, an errno value) where it has one that the author can act on.
ArcError SystemError(int error, ArcError otherwise);

}  // namespace arvox
