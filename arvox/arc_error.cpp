#include "arvox/arc_error.h"

#include <system_error>

namespace arvox {

const char* ErrorMessage(ArcError error) {
  switch (error) {
    case ArcError::none: return "The archive operation succeeded.";
    case ArcError::archiveOpen: return "The archive cannot be opened.";
    case ArcError::headerTruncated:
      return "The archive is damaged: a member header is cut short.";
    case ArcError::headerTooSmall:
      return "The archive is damaged: a member header is too small for its fields.";
    case ArcError::headerChecksum:
      return "The archive is damaged: a member header does not match its checksum.";
    case ArcError::headerLevel:
      return "The archive is not in the form this library changes (level-0 member "
             "headers, members packed with -lh5- or -lh0-, no folder entries); "
             "\"pibrel level0\" rewrites it in that form.";
    case ArcError::dataTruncated:
      return "The archive is damaged: a member's data reaches past the end of the file.";
    case ArcError::crcMismatch:
      return "The archive is damaged: a member's data does not match its CRC.";
    case ArcError::dataCorrupt:
      return "The archive is damaged: a member's packed data cannot be unpacked.";
    case ArcError::methodUnsupported:
      return "The member is packed with a method this library does not unpack (it "
             "unpacks -lh0-, -lh1-, -lh4- to -lh7-, -lzs-, -lz4-, -lz5- and -pm0-).";
    case ArcError::memberNotFound: return "The archive holds no member of that name.";
    case ArcError::unsafeName:
      return "The name holds a drive, a leading separator, \"..\", an empty folder "
             "name, a control character or a device name, or it or one of its folders "
             "ends in a dot or a blank, which Windows drops; it is refused, so that "
             "nothing lands outside the target folder or under another name.";
    case ArcError::nameTooLong: return "The name is too long for an archive member.";
    case ArcError::fileOpen: return "The file to add cannot be opened.";
    case ArcError::fileRead: return "The file to add could not be read to its end.";
    case ArcError::fileTooLarge: return "The file is too large for an archive member.";
    case ArcError::writeFailed:
      return "The new file could not be written; nothing was changed.";
    case ArcError::replaceFailed:
      return "The new file could not be put in place of the old one; nothing was changed.";
    case ArcError::badRequest: return "The archive request is incomplete.";
    case ArcError::archiveRead: return "The archive could not be read.";
    case ArcError::archiveInUse:
      return "The archive is in use by another update; nothing was changed. Try again.";
    case ArcError::readOnly:
      return "The archive, or the file to be replaced, is read-only; nothing was changed.";
    case ArcError::notAnArchive:
      return "The file is no LZH archive (bytes follow its end mark); it was not changed.";
    case ArcError::notEnoughSpace:
      return "There is not enough free space for the file to be written; nothing was "
             "changed.";
    case ArcError::accessDenied:
      return "Permission denied: the file cannot be opened or written; nothing was changed.";
    case ArcError::readOnlyMedium:
      return "The disk or file system is read-only; nothing was changed.";
    case ArcError::notRegularFile:
      return "The file to add is no regular file (a folder, a device or a pipe).";
    case ArcError::fileChanged:
      return "The file to add changed while it was read; nothing was changed.";
    case ArcError::notLzhArchive:
      return "The file is not an LZH archive: it holds no member header (or it is a "
             "folder, a device or a pipe).";
    case ArcError::nameNotListed:
      return "A member's name is longer than the 38 bytes that the editor's list shows, "
             "or holds a zero byte; the archive was not changed.";
    case ArcError::selfExtracting:
      return "The file is a self-extracting program: its archive can be tested and "
             "extracted, but the program is not changed.";
    case ArcError::memberTooLarge:
      return "The archive holds a member of 4 GiB or more, or a member header over "
             "64 KiB, which this library does not read.";
    case ArcError::levelUnknown:
      return "The archive holds a member header of a level this library does not read "
             "(it reads levels 0 to 3).";
    case ArcError::fileExists:
      return "A file of the member's name is there already; it was kept, and nothing was "
             "written.";
  }
  return "The archive operation failed.";
}

ArcError SystemError(int error, ArcError otherwise) {
  switch (static_cast<std::errc>(error)) {
    case std::errc::permission_denied:
    case std::errc::operation_not_permitted: return ArcError::accessDenied;
    case std::errc::read_only_file_system: return ArcError::readOnlyMedium;
    case std::errc::no_space_on_device: return ArcError::notEnoughSpace;
    default: return otherwise;
  }
}

}  // namespace arvox
