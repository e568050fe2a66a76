#include "arvox/member_codec.h"

#include "arvox/crc16.h"
#include "arvox/file_stream.h"
#include "arvox/os_files.h"
#include "arvox/codec/decoders.h"
#include "arvox/codec/lh5.h"

namespace arvox {
namespace {

ArcError StoreMember(std::FILE* source, std::uint32_t size, std::FILE* out,
                     LzhHeader& header) {
  FileSource in(source, size);
  FileSink sink(out);
  const CodecStatus status = StoredDecode(in, size, sink, size);
  if (status == CodecStatus::readError) return ArcError::fileRead;
  if (status != CodecStatus::ok) return ArcError::writeFailed;
  SetMethod(header, archive::kLzhStoredMethod);
  header.packedSize = size;
  header.originalSize = size;
  header.crc = in.crc;
  return ArcError::none;
}

}  // namespace

bool CanUnpack(const LzhHeader& header) {
  return IsFolderEntry(header) || FindDecoder(header.method) != nullptr;
}

bool IsFolderEntry(const LzhHeader& header) {
  return HasMethod(header, archive::kLzhFolderMethod);
}

ArcError UnpackMemberData(ByteSource& in, const LzhHeader& header, ByteSink* out) {
  if (IsFolderEntry(header)) {
    // A folder, which packers that take folders put before the files in it.
    if (header.packedSize != 0 || header.originalSize != 0) return ArcError::dataCorrupt;
    return ArcError::none;
  }
  const MethodDecoder* decoder = FindDecoder(header.method);
  if (decoder == nullptr) return ArcError::methodUnsupported;
  CrcSink sink(out);
  const CodecStatus status = decoder->decode(in, header.packedSize, sink, header.originalSize);
  switch (status) {
    case CodecStatus::ok: break;
    case CodecStatus::readError:
      return in.Failed() ? ArcError::archiveRead : ArcError::dataCorrupt;
    case CodecStatus::writeError: return ArcError::writeFailed;
    case CodecStatus::notSmaller:
    case CodecStatus::corrupt: return ArcError::dataCorrupt;
  }
  if (sink.count != header.originalSize) return ArcError::dataCorrupt;
  return sink.crc == header.crc ? ArcError::none : ArcError::crcMismatch;
}

ArcError UnpackMember(std::FILE* archive, const LzhHeader& header, ByteSink* out) {
  FileSource in(archive, header.packedSize);
  return UnpackMemberData(in, header, out);
}

ArcError PackMember(std::FILE* source, std::uint32_t size, std::FILE* out,
                    LzhHeader& header, Lh5Effort effort) {
  if (size == 0) return StoreMember(source, size, out, header);
  const long long start = PositionOf(out);
  if (start < 0) return ArcError::writeFailed;
  FileSource in(source, size);
  // The sink refuses what would not be smaller than the original, so a packed
  // attempt never leaves more bytes behind than the stored copy overwrites.
  FileSink sink(out, size);
  std::uint32_t packed = 0;
  const CodecStatus status = Lh5Encode(in, size, sink, size, packed, effort);
  if (status == CodecStatus::ok) {
    SetMethod(header, archive::kLzhLh5Method);
    header.packedSize = packed;
    header.originalSize = size;
    header.crc = in.crc;
    return ArcError::none;
  }
  if (status == CodecStatus::readError) return ArcError::fileRead;
  if (status == CodecStatus::writeError && !sink.overLimit) return ArcError::writeFailed;
  if (!SeekTo(source, 0)) return ArcError::fileRead;
  if (!SeekTo(out, start)) return ArcError::writeFailed;
  return StoreMember(source, size, out, header);
}

}  // namespace arvox
