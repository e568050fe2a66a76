#include "arvox/member_codec.h"

#include <cstring>
#include <vector>

#include "arvox/crc16.h"
#include "arvox/file_stream.h"
#include "arvox/os_files.h"
#include "arvox/codec/lh5.h"

namespace arvox {
namespace {

bool IsMethod(const LzhHeader& header, const char* method) {
  return std::memcmp(header.method, method, 5) == 0;
}

// Copies `size` bytes from `in` to `out`; readError when `in` has fewer.
CodecStatus CopyStored(ByteSource& in, std::uint32_t size, ByteSink& out) {
  std::vector<std::uint8_t> buffer(kCopyBufferSize);
  while (size > 0) {
    const std::size_t chunk = size < buffer.size() ? size : buffer.size();
    if (in.Read(buffer.data(), chunk) != chunk) return CodecStatus::readError;
    if (!out.Write(buffer.data(), chunk)) return CodecStatus::writeError;
    size -= static_cast<std::uint32_t>(chunk);
  }
  return CodecStatus::ok;
}

ArcError StoreMember(std::FILE* source, std::uint32_t size, std::FILE* out,
                     LzhHeader& header) {
  FileSource in(source, size);
  FileSink sink(out);
  const CodecStatus status = CopyStored(in, size, sink);
  if (status == CodecStatus::readError) return ArcError::fileRead;
  if (status != CodecStatus::ok) return ArcError::writeFailed;
  std::memcpy(header.method, "-lh0-", 6);
  header.packedSize = size;
  header.originalSize = size;
  header.crc = in.crc;
  return ArcError::none;
}

}  // namespace

ArcError UnpackMember(std::FILE* archive, const LzhHeader& header, ByteSink* out) {
  FileSource in(archive, header.packedSize);
  CrcSink sink(out);
  CodecStatus status;
  if (IsMethod(header, "-lh0-")) {
    if (header.packedSize != header.originalSize) return ArcError::dataCorrupt;
    status = CopyStored(in, header.originalSize, sink);
  } else if (IsMethod(header, "-lh5-")) {
    status = Lh5Decode(in, header.packedSize, sink, header.originalSize);
  } else if (IsMethod(header, "-lhd-")) {
    // A folder, which packers that take folders put before the files in it.
    if (header.packedSize != 0 || header.originalSize != 0) return ArcError::dataCorrupt;
    status = CodecStatus::ok;
  } else {
    return ArcError::methodUnsupported;
  }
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

ArcError PackMember(std::FILE* source, std::uint32_t size, std::FILE* out,
                    LzhHeader& header) {
  if (size == 0) return StoreMember(source, size, out, header);
  const long long start = PositionOf(out);
  if (start < 0) return ArcError::writeFailed;
  FileSource in(source, size);
  // The sink refuses what would not be smaller than the original, so a packed
  // attempt never leaves more bytes behind than the stored copy overwrites.
  FileSink sink(out, size);
  std::uint32_t packed = 0;
  const CodecStatus status = Lh5Encode(in, size, sink, size, packed);
  if (status == CodecStatus::ok) {
    std::memcpy(header.method, "-lh5-", 6);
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
