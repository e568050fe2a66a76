// -lh5- encoding: hash chains over the 8 KiB window with one step of lazy
// matching; the source streams through a fixed buffer that keeps one window
// of history behind the current position.
#include <algorithm>
#include <cstring>
#include <memory>

#include "arvox/bit_writer.h"
#include "arvox/lh5.h"
#include "arvox/lh5_block_writer.h"
#include "arvox/lh5_format.h"

namespace arvox {

namespace {

using namespace lh5;

constexpr unsigned kHashBits = 15;
constexpr unsigned kBufferSize = 1u << 16;
// Stay one short of the farthest distance that the position codes reach,
// which some decoders treat as out of the window.
constexpr unsigned kFarthest = kWindowSize - 1;
constexpr unsigned kChainLimit = 256;
constexpr unsigned kLazyLimit = 64;

struct Match {
  unsigned length = 0;
  unsigned distance = 0;
};

struct Encoder {
  Encoder(ByteSource& source, std::uint32_t size, ByteSink& sink, std::uint32_t limit)
      : in(source), unread(size), out(sink, limit) {}

  ByteSource& in;
  std::uint32_t unread;
  bool readFailed = false;
  BitWriter out;
  // buffer[0] holds the byte at position `base`; data runs to `end`.
  std::uint32_t base = 0;
  std::uint32_t end = 0;
  std::uint8_t buffer[kBufferSize + kMaxMatch] = {};
  std::uint32_t head[1u << kHashBits] = {};
  std::uint32_t chain[kWindowSize] = {};
  Block block;
};

const std::uint8_t* At(const Encoder& e, std::uint32_t position) {
  return e.buffer + (position - e.base);
}

// Reads on until `kMaxMatch + 1` bytes lie ahead of `position` or the source
// is done, first dropping history older than one window.
void Fill(Encoder& e, std::uint32_t position) {
  std::uint32_t keepFrom = position > kWindowSize ? position - kWindowSize : 0;
  if (keepFrom > e.base && e.end - e.base + kMaxMatch * 2 > kBufferSize) {
    std::memmove(e.buffer, At(e, keepFrom), e.end - keepFrom);
    e.base = keepFrom;
  }
  std::uint32_t room = kBufferSize - (e.end - e.base);
  std::uint32_t want = std::min(room, e.unread);
  std::uint8_t* into = e.buffer + (e.end - e.base);
  std::size_t got = 0;
  while (got < want) {
    std::size_t n = e.in.Read(into + got, want - got);
    if (n == 0 || n > want - got || e.in.Failed()) break;
    got += n;
  }
  if (got < want) e.readFailed = true;
  e.end += static_cast<std::uint32_t>(got);
  e.unread -= static_cast<std::uint32_t>(got);
}

unsigned Hash(const std::uint8_t* p) {
  std::uint32_t v = std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
  return (v * 2654435761u) >> (32 - kHashBits);
}

// Enters `position` into its chain; answers the previous head.
std::uint32_t Insert(Encoder& e, std::uint32_t position) {
  std::uint32_t& head = e.head[Hash(At(e, position))];
  std::uint32_t previous = head;
  e.chain[position & (kWindowSize - 1)] = previous;
  head = position;
  return previous;
}

// The longest match at `position` longer than `atLeast`, or length 0.
Match FindMatch(const Encoder& e, std::uint32_t position, std::uint32_t candidate,
                unsigned atLeast, unsigned maxLength) {
  Match best;
  unsigned bestLength = std::max(atLeast, kMinMatch - 1);
  if (bestLength >= maxLength) return best;
  const std::uint8_t* current = At(e, position);
  std::uint32_t oldest = position > kFarthest ? position - kFarthest : 0;
  for (unsigned steps = kChainLimit; steps > 0 && candidate < position && candidate >= oldest;
       --steps) {
    const std::uint8_t* earlier = At(e, candidate);
    if (earlier[bestLength] == current[bestLength] && earlier[0] == current[0] &&
        earlier[1] == current[1]) {
      unsigned length = 2;
      while (length < maxLength && earlier[length] == current[length]) ++length;
      if (length > bestLength) {
        bestLength = length;
        best = {length, position - candidate};
        if (length == maxLength) break;
      }
    }
    std::uint32_t next = e.chain[candidate & (kWindowSize - 1)];
    if (next >= candidate) break;
    candidate = next;
  }
  return best;
}

CodecStatus Finish(Encoder& e, std::uint32_t& packedSize) {
  if (e.out.state() == BitWriter::State::ok) {
    FlushBlocks(e.block, e.out);
    e.out.Finish();
  }
  switch (e.out.state()) {
    case BitWriter::State::ok: break;
    case BitWriter::State::writeError: return CodecStatus::writeError;
    case BitWriter::State::limitReached: return CodecStatus::notSmaller;
  }
  packedSize = e.out.written();
  return CodecStatus::ok;
}

CodecStatus Run(Encoder& e, std::uint32_t size, std::uint32_t& packedSize) {
  std::uint32_t position = 0;
  Match pending;              // the match found at position - 1
  bool literalPending = false;  // position - 1 is not yet coded
  while (position < size) {
    if (e.end - position <= kMaxMatch + 1 && e.unread > 0) {
      Fill(e, position);
      if (e.readFailed) return CodecStatus::readError;
    }
    unsigned maxLength = std::min<std::uint32_t>(kMaxMatch, e.end - position);
    Match found;
    if (maxLength >= kMinMatch) {
      std::uint32_t candidate = Insert(e, position);
      if (pending.length < kLazyLimit)
        found = FindMatch(e, position, candidate, pending.length, maxLength);
    }
    if (pending.length >= kMinMatch && found.length == 0) {
      AddMatch(e.block, pending.length, pending.distance, e.out);
      std::uint32_t next = position - 1 + pending.length;
      for (++position; position < next; ++position)
        if (e.end - position >= kMinMatch) Insert(e, position);
      pending = Match{};
      literalPending = false;
    } else {
      if (literalPending) AddLiteral(e.block, *At(e, position - 1), e.out);
      pending = found;
      literalPending = true;
      ++position;
    }
    if (e.out.state() != BitWriter::State::ok) return Finish(e, packedSize);
  }
  if (literalPending) {
    if (pending.length >= kMinMatch)
      AddMatch(e.block, pending.length, pending.distance, e.out);
    else
      AddLiteral(e.block, *At(e, position - 1), e.out);
  }
  return Finish(e, packedSize);
}

}  // namespace

CodecStatus Lh5Encode(ByteSource& in, std::uint32_t originalSize, ByteSink& out,
                      std::uint32_t limit, std::uint32_t& packedSize) {
  auto encoder = std::make_unique<Encoder>(in, originalSize, out, limit);
  return Run(*encoder, originalSize, packedSize);
}

}  // namespace arvox
