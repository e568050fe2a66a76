#include <cstring>

#include "arvox/codec/decoders.h"

namespace arvox {
namespace {

// -lh4- packers write the -lh5- tables; only their matches stay within 4 KiB.
constexpr MethodDecoder kDecoders[] = {
    {"-lh0-", StoredDecode}, {"-lh1-", Lh1Decode}, {"-lh4-", Lh5Decode},
    {"-lh5-", Lh5Decode},    {"-lh6-", Lh6Decode}, {"-lh7-", Lh7Decode},
    {"-lzs-", LzsDecode},    {"-lz4-", StoredDecode}, {"-lz5-", Lz5Decode},
    {"-pm0-", StoredDecode},
};

}  // namespace

const MethodDecoder* FindDecoder(const char* method) {
  for (const MethodDecoder& decoder : kDecoders) {
    if (std::memcmp(decoder.method, method, 5) == 0) return &decoder;
  }
  return nullptr;
}

}  // namespace arvox
