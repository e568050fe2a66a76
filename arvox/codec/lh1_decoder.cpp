// -lh1- (LHarc 1.x): LZ77 over a 4 KiB window. Literals and match lengths
// share one adaptive Huffman code, whose tree follows the counts of what was
// decoded; the top six bits of a match's place have a fixed code, the low six
// are plain.
#include <cstring>
#include <memory>

#include "arvox/codec/decoder_streams.h"
#include "arvox/codec/decoders.h"
#include "arvox/codec/huffman.h"
#include "arvox/codec/huffman_decode.h"

namespace arvox {
namespace {

constexpr unsigned kMinMatch = 3;
constexpr unsigned kMaxMatch = 60;
constexpr unsigned kCodes = 256 + kMaxMatch - kMinMatch + 1;  // 314
constexpr unsigned kNodes = 2 * kCodes - 1;
constexpr unsigned kRoot = kNodes - 1;
// The root's count at which every count is halved and the tree rebuilt.
constexpr std::uint16_t kMaxCount = 0x8000;
constexpr unsigned kPlaceLowBits = 6;
constexpr unsigned kPlaceHighCodes = 64;

// The tree as an array in ascending order of counts: a node's children are
// child[n] (bit 0) and child[n] + 1 (bit 1); a leaf's "child" is its code
// plus kNodes. parent[] covers the nodes, then the leaves by code.
struct Tree {
  std::uint16_t count[kNodes + 1];  // one more, above every other, as a sentinel
  std::uint16_t child[kNodes];
  std::uint16_t parent[kNodes + kCodes];
};

void StartTree(Tree& t) {
  for (unsigned i = 0; i < kCodes; ++i) {
    t.count[i] = 1;
    t.child[i] = static_cast<std::uint16_t>(i + kNodes);
    t.parent[i + kNodes] = static_cast<std::uint16_t>(i);
  }
  for (unsigned i = 0, n = kCodes; n < kNodes; i += 2, ++n) {
    t.count[n] = static_cast<std::uint16_t>(t.count[i] + t.count[i + 1]);
    t.child[n] = static_cast<std::uint16_t>(i);
    t.parent[i] = t.parent[i + 1] = static_cast<std::uint16_t>(n);
  }
  t.count[kNodes] = 0xFFFF;
  t.parent[kRoot] = 0;
}

void SetParents(Tree& t, unsigned node) {
  const unsigned c = t.child[node];
  t.parent[c] = static_cast<std::uint16_t>(node);
  if (c < kNodes) t.parent[c + 1] = static_cast<std::uint16_t>(node);
}

// Halves every leaf's count (rounding up) and builds the tree again, each
// inner node after every node of a count not above its own.
void RebuildTree(Tree& t) {
  unsigned leaves = 0;
  for (unsigned i = 0; i < kNodes; ++i) {
    if (t.child[i] < kNodes) continue;
    t.count[leaves] = static_cast<std::uint16_t>((t.count[i] + 1) / 2);
    t.child[leaves++] = t.child[i];
  }
  for (unsigned i = 0, n = kCodes; n < kNodes; i += 2, ++n) {
    const auto sum = static_cast<std::uint16_t>(t.count[i] + t.count[i + 1]);
    unsigned at = n;
    while (sum < t.count[at - 1]) --at;
    std::memmove(t.count + at + 1, t.count + at, (n - at) * sizeof t.count[0]);
    std::memmove(t.child + at + 1, t.child + at, (n - at) * sizeof t.child[0]);
    t.count[at] = sum;
    t.child[at] = static_cast<std::uint16_t>(i);
  }
  for (unsigned i = 0; i < kNodes; ++i) SetParents(t, i);
}

// Counts one more `code` on its way to the root, swapping a node past the
// nodes whose counts it now exceeds, so the order stays ascending.
void CountCode(Tree& t, unsigned code) {
  if (t.count[kRoot] == kMaxCount) RebuildTree(t);
  unsigned node = t.parent[code + kNodes];
  do {
    const std::uint16_t count = ++t.count[node];
    if (count > t.count[node + 1]) {
      unsigned to = node + 1;
      while (count > t.count[to + 1]) ++to;
      t.count[node] = t.count[to];
      t.count[to] = count;
      const std::uint16_t moved = t.child[node];
      t.child[node] = t.child[to];
      t.child[to] = moved;
      SetParents(t, node);
      SetParents(t, to);
      node = to;
    }
    node = t.parent[node];
  } while (node != 0);
}

struct Decoder : DecoderStreams {
  using DecoderStreams::DecoderStreams;
  Tree tree;
  HuffmanTable placeTable;
};

unsigned DecodeCode(Decoder& d) {
  unsigned node = d.tree.child[kRoot];
  while (node < kNodes) node = d.tree.child[node + d.bits.Get(1)];
  const unsigned code = node - kNodes;
  CountCode(d.tree, code);
  return code;
}

// The fixed code of the place's top bits: 1 code of 3 bits, 3 of 4, 8 of 5,
// 12 of 6, 24 of 7 and 16 of 8, in ascending order.
void BuildPlaceTable(HuffmanTable& table) {
  constexpr unsigned kPerLength[] = {1, 3, 8, 12, 24, 16};
  std::uint8_t lengths[kPlaceHighCodes];
  unsigned at = 0;
  for (unsigned i = 0; i < 6; ++i)
    for (unsigned n = 0; n < kPerLength[i]; ++n) lengths[at++] = static_cast<std::uint8_t>(3 + i);
  BuildDecodeTable(lengths, kPlaceHighCodes, table);
}

}  // namespace

CodecStatus Lh1Decode(ByteSource& in, std::uint64_t packedSize, ByteSink& out,
                      std::uint64_t originalSize) {
  auto d = std::make_unique<Decoder>(in, packedSize, out);
  StartTree(d->tree);
  BuildPlaceTable(d->placeTable);
  for (std::uint64_t left = originalSize; left > 0;) {
    const unsigned code = DecodeCode(*d);
    if (code < 256) {
      Emit(d->out, static_cast<std::uint8_t>(code));
      --left;
    } else {
      const unsigned high = DecodeSymbol(d->bits, d->placeTable);
      const unsigned distance = (high << kPlaceLowBits | d->bits.Get(kPlaceLowBits)) + 1;
      unsigned length = code - 256 + kMinMatch;
      if (length > left) length = static_cast<unsigned>(left);
      CopyMatch(d->out, distance, length);
      left -= length;
    }
    if (CodecStatus status = ItemStatus(*d); status != CodecStatus::ok) return status;
  }
  return FlushWindow(d->out) ? CodecStatus::ok : CodecStatus::writeError;
}

}  // namespace arvox
