#include "kelvo/archiv_picture.h"

#include <algorithm>
#include <cstring>

#include "arvox/file_stream.h"
#include "arvox/lh5.h"
#include "arvox/lzh_header.h"

namespace kelvo {

namespace {

struct MemorySource final : arvox::ByteSource {
  MemorySource(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
  std::size_t Read(std::uint8_t* out, std::size_t wanted) override {
    const std::size_t count = std::min(wanted, size - at);
    std::memcpy(out, data + at, count);
    at += count;
    return count;
  }
  bool Failed() const override { return false; }

  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
};

struct MemorySink final : arvox::ByteSink {
  bool Write(const std::uint8_t* data, std::size_t size) override {
    bytes.insert(bytes.end(), data, data + size);
    return true;
  }
  std::vector<std::uint8_t> bytes;
};

}  // namespace

std::vector<std::uint8_t> UnpackFirstMember(const std::uint8_t* archive, std::size_t size) {
  if (size == 0 || archive[0] == 0) return {};
  arvox::LzhHeader header;
  std::size_t headerLength = 0;
  if (arvox::ParseLzhHeader(archive, size, header, headerLength) != arvox::HeaderStatus::ok) {
    return {};
  }
  if (header.packedSize > size - headerLength) return {};

  MemorySource packed(archive + headerLength, header.packedSize);
  MemorySink picture;
  arvox::CrcSink out(&picture);
  if (std::strcmp(header.method, "-lh5-") == 0) {
    if (arvox::Lh5Decode(packed, header.packedSize, out, header.originalSize) !=
        arvox::CodecStatus::ok) {
      return {};
    }
  } else if (std::strcmp(header.method, "-lh0-") == 0 && header.packedSize == header.originalSize) {
    out.Write(archive + headerLength, header.packedSize);
  } else {
    return {};
  }
  if (out.count != header.originalSize || out.crc != header.crc) return {};
  return std::move(picture.bytes);
}

}  // namespace kelvo
