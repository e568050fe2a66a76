// The byte streams that the codecs read from and write to, so that a member of
// any size passes through fixed buffers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace arvox {

// Size of the buffers through which data is copied.
constexpr std::size_t kCopyBufferSize = 64 * 1024;

struct ByteSource {
  // Fills up to `size` bytes; fewer only at the end of the data or on an error.
  virtual std::size_t Read(std::uint8_t* data, std::size_t size) = 0;
  virtual bool Failed() const = 0;

 protected:
  ~ByteSource() = default;
};

struct ByteSink {
  // Takes all `size` bytes, or answers false.
  virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;

 protected:
  ~ByteSink() = default;
};

}  // namespace arvox
