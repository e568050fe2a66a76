#include "arvox/archive_level0.h"

#include "arvox/archive_update.h"
#include "arvox/archive_walk.h"
#include "arvox/member_codec.h"
#include "arvox/member_name.h"
#include "arvox/member_writer.h"
#include "arvox/os_files.h"
#include "arvox/replacing_file.h"

namespace arvox {
namespace {

ArcError Refuse(ArcError error, const Member& member, Level0Report& report) {
  report.memberAtFault.assign(member.header.name, member.header.nameLength);
  return error;
}

// Whether anything needs changing, and the first member that forbids it (by
// its name or its method), before the archive is locked for the update.
ArcError CheckArchive(const char* archivePath, bool& inForm, Level0Report& report) {
  inForm = true;
  ArcError refusal = ArcError::none;
  ArchiveWalk walk;
  if (const ArcError e = walk.Open(archivePath); e != ArcError::none) return e;
  if (walk.start() != 0) return ArcError::selfExtracting;
  const ArcError walked = walk.ForEach([&](const Member& member) {
    if (!InEditorForm(member.header)) inForm = false;
    const LzhHeader& header = member.header;
    if (refusal != ArcError::none || IsFolderEntry(header)) return ArcError::none;
    if (!ListedWhole(header.name, header.nameLength))
      refusal = Refuse(ArcError::nameNotListed, member, report);
    else if (!CanUnpack(header))
      refusal = Refuse(ArcError::methodUnsupported, member, report);
    return ArcError::none;
  });
  if (walked != ArcError::none || inForm) return walked;
  return refusal;
}

// Unpacks the member into a file beside the archive and packs it from there,
// since the packer reads its input twice when packing does not pay. One file,
// made for the first such member, serves them all: the packer reads only the
// member's size from its start.
ArcError Repack(const char* archivePath, ArchiveUpdate& update, ReplacingFile& staged,
                const Member& member, Level0Report& report) {
  if (staged.get() == nullptr) {
    if (const ArcError e = staged.Begin(archivePath, false); e != ArcError::none) return e;
  }
  if (!SeekTo(staged.get(), 0)) return ArcError::writeFailed;
  FileSink sink(staged.get());
  if (const ArcError e = UnpackMember(update.walk().file(), member.header, &sink);
      e != ArcError::none) {
    return e == ArcError::writeFailed ? e : Refuse(e, member, report);
  }
  if (std::fflush(staged.get()) != 0 || !SeekTo(staged.get(), 0)) return ArcError::writeFailed;
  LzhHeader header = member.header;
  return WriteMember(staged.get(), member.header.originalSize, header, update.out(),
                     Lh5Effort::normal);
}

ArcError ConvertMember(const char* archivePath, ArchiveUpdate& update, ReplacingFile& staged,
                       const Member& member, Level0Report& report) {
  // A folder is told by the names of the files in it.
  if (IsFolderEntry(member.header)) {
    ++report.foldersLeftOut;
    return ArcError::none;
  }
  if (!ListedWhole(member.header.name, member.header.nameLength))
    return Refuse(ArcError::nameNotListed, member, report);
  if (HasMethod(member.header, archive::kLzhLh5Method)) {
    if (member.header.level != 0) ++report.headersRewritten;
    return update.walk().CopyAtLevel0(member, update.out());
  }
  ++report.repacked;
  return Repack(archivePath, update, staged, member, report);
}

// The staged file is gone before the new archive is put in place.
ArcError ConvertMembers(const char* archivePath, ArchiveUpdate& update, Level0Report& report) {
  ReplacingFile staged;
  return update.Walk([&](const Member& member) {
    return ConvertMember(archivePath, update, staged, member, report);
  });
}

}  // namespace

ArcError ConvertToLevel0(const char* archivePath, Level0Report* report) {
  Level0Report local;
  Level0Report& told = report != nullptr ? *report : local;
  told = Level0Report{};
  bool inForm = true;
  if (const ArcError e = CheckArchive(archivePath, inForm, told); e != ArcError::none || inForm)
    return e;

  ArchiveUpdate update;
  ArcError e = update.Begin(archivePath, false);
  if (e == ArcError::none) e = ConvertMembers(archivePath, update, told);
  if (e == ArcError::none) e = update.Commit();
  if (e != ArcError::none) {
    const std::string atFault = told.memberAtFault;
    told = Level0Report{};
    told.memberAtFault = atFault;
  }
  return WithSystemReason(e);
}

}  // namespace arvox
