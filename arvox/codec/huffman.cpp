#include "arvox/codec/huffman.h"

#include <algorithm>
#include <iterator>
#include <array>
#include <cstring>

namespace arvox {

namespace {

constexpr unsigned kLimit = 16;

// Sets `count` entries from `first`, a multiple of `count`, four at a time
// where there are four: a short code covers up to thousands of entries, and
// an archive of small members builds three tables for each member.
void FillEntries(std::uint16_t* lookup, unsigned first, unsigned count, std::uint16_t entry) {
  if (count < 4) {
    std::fill(lookup + first, lookup + first + count, entry);
    return;
  }
  const std::uint64_t four = entry * 0x0001000100010001ull;
  for (unsigned i = 0; i < count; i += 4) std::memcpy(lookup + first + i, &four, sizeof four);
}

// The lists of the package-merge, one per level: each item is a leaf (the
// next lightest symbol) or a package of two items of the level below.
struct MergeLists {
  std::array<std::array<bool, 2 * kMaxHuffmanSymbols>, kLimit> isLeaf;
  std::array<std::size_t, kLimit> size;
};

// Minimum-redundancy lengths of ascending weights, in place (Moffat and
// Katajainen): on return a[i] is the length of the i-th lightest symbol.
void HuffmanLengths(std::uint32_t* a, std::size_t n) {
  a[0] += a[1];
  std::size_t root = 0, leaf = 2;
  for (std::size_t next = 1; next < n - 1; ++next) {
    if (leaf >= n || a[root] < a[leaf]) {
      a[next] = a[root];
      a[root++] = static_cast<std::uint32_t>(next);
    } else {
      a[next] = a[leaf++];
    }
    if (leaf >= n || (root < next && a[root] < a[leaf])) {
      a[next] += a[root];
      a[root++] = static_cast<std::uint32_t>(next);
    } else {
      a[next] += a[leaf++];
    }
  }
  a[n - 2] = 0;
  for (std::size_t next = n - 2; next-- > 0;) a[next] = a[a[next]] + 1;
  std::ptrdiff_t inner = static_cast<std::ptrdiff_t>(n) - 2;
  std::ptrdiff_t next = static_cast<std::ptrdiff_t>(n) - 1;
  std::size_t available = 1;
  for (std::uint32_t depth = 0; available > 0; ++depth) {
    std::size_t used = 0;
    while (inner >= 0 && a[inner] == depth) ++used, --inner;
    while (available > used) a[next--] = depth, --available;
    available = 2 * used;
  }
}

// Lengths limited to `maxLength` bits for ascending weights (package-merge):
// each level's list holds leaves and packages of two items of the level below.
void LimitedLengths(const std::uint32_t* weights, std::size_t m, unsigned maxLength,
                    std::uint32_t* lengths) {
  MergeLists lists;
  std::array<std::uint64_t, 2 * kMaxHuffmanSymbols> weight, next;
  for (std::size_t i = 0; i < m; ++i) {
    weight[i] = weights[i];
    lists.isLeaf[0][i] = true;
    lengths[i] = 0;
  }
  lists.size[0] = m;
  for (unsigned level = 1; level < maxLength; ++level) {
    std::size_t packages = lists.size[level - 1] / 2;
    std::size_t leaf = 0, pack = 0, n = 0;
    while (leaf < m || pack < packages) {
      bool takeLeaf = pack == packages ||
                      (leaf < m && weights[leaf] <= weight[2 * pack] + weight[2 * pack + 1]);
      if (takeLeaf) {
        next[n] = weights[leaf++];
      } else {
        next[n] = weight[2 * pack] + weight[2 * pack + 1];
        ++pack;
      }
      lists.isLeaf[level][n++] = takeLeaf;
    }
    lists.size[level] = n;
    std::copy(next.begin(), next.begin() + n, weight.begin());
  }
  // The 2m - 2 lightest items of the top list: every leaf met while walking
  // down through the chosen packages adds one bit to its symbol.
  std::size_t take = 2 * m - 2;
  for (unsigned level = maxLength; level-- > 0;) {
    std::size_t leaves = 0;
    for (std::size_t i = 0; i < take; ++i) leaves += lists.isLeaf[level][i];
    for (std::size_t i = 0; i < leaves; ++i) ++lengths[i];
    take = 2 * (take - leaves);
  }
}

// Sorts count-symbol keys by count, a byte at a time from the lowest, so that
// symbols of one count stay in order; bytes that no count has are skipped.
void SortKeys(std::uint64_t* keys, std::size_t m) {
  // Keys are distinct, so any sort gives the same order; a few are sorted
  // sooner than the count tables of a byte-wise pass are summed.
  if (m <= 64) {
    std::sort(keys, keys + m);
    return;
  }
  std::uint64_t all = 0;
  for (std::size_t i = 0; i < m; ++i) all |= keys[i];
  std::array<std::uint64_t, kMaxHuffmanSymbols> other;
  std::uint64_t* from = keys;
  std::uint64_t* to = other.data();
  for (unsigned shift = 16; shift < 48 && (all >> shift) != 0; shift += 8) {
    std::array<std::size_t, 257> start{};
    for (std::size_t i = 0; i < m; ++i) ++start[((from[i] >> shift) & 0xFF) + 1];
    for (unsigned b = 1; b < 257; ++b) start[b] += start[b - 1];
    for (std::size_t i = 0; i < m; ++i) to[start[(from[i] >> shift) & 0xFF]++] = from[i];
    std::swap(from, to);
  }
  if (from != keys) std::copy(from, from + m, keys);
}

}  // namespace

void BuildCodeLengths(const std::uint32_t* counts, std::size_t symbolCount,
                      unsigned maxLength, std::uint8_t* lengths) {
  std::memset(lengths, 0, symbolCount);
  std::array<std::uint64_t, kMaxHuffmanSymbols> keys;  // count, then symbol
  std::size_t m = 0;
  // Without a branch: which counts are zero is too mixed to foretell.
  for (std::size_t s = 0; s < symbolCount; ++s) {
    keys[m] = std::uint64_t{counts[s]} << 16 | s;
    m += counts[s] != 0;
  }
  if (m == 0) return;
  if (m == 1) {
    lengths[keys[0] & 0xFFFF] = 1;
    return;
  }
  SortKeys(keys.data(), m);
  std::array<std::uint32_t, kMaxHuffmanSymbols> work;
  for (std::size_t i = 0; i < m; ++i) work[i] = static_cast<std::uint32_t>(keys[i] >> 16);
  HuffmanLengths(work.data(), m);
  maxLength = std::min(maxLength, kLimit);
  if (work[0] > maxLength) {
    std::array<std::uint32_t, kMaxHuffmanSymbols> weights;
    for (std::size_t i = 0; i < m; ++i) weights[i] = static_cast<std::uint32_t>(keys[i] >> 16);
    LimitedLengths(weights.data(), m, maxLength, work.data());
  }
  for (std::size_t i = 0; i < m; ++i) lengths[keys[i] & 0xFFFF] = static_cast<std::uint8_t>(work[i]);
}

void BuildCodes(const std::uint8_t* lengths, std::size_t symbolCount,
                std::uint16_t* codes) {
  std::array<unsigned, 18> count{};
  for (std::size_t s = 0; s < symbolCount; ++s) ++count[lengths[s]];
  count[0] = 0;
  std::array<unsigned, 18> next{};
  unsigned code = 0;
  for (unsigned len = 1; len <= 16; ++len) {
    code = (code + count[len - 1]) << 1;
    next[len] = code;
  }
  for (std::size_t s = 0; s < symbolCount; ++s)
    codes[s] = lengths[s] ? static_cast<std::uint16_t>(next[lengths[s]]++) : 0;
}

bool BuildDecodeTable(const std::uint8_t* lengths, std::size_t symbolCount,
                      HuffmanTable& table, unsigned widest) {
  std::array<unsigned, 17> count{};
  for (std::size_t s = 0; s < symbolCount; ++s) {
    if (lengths[s] > 16) return false;
    ++count[lengths[s]];
  }
  std::uint32_t space = 0;
  for (unsigned len = 1; len <= 16; ++len) space += count[len] << (16 - len);
  if (space != (1u << 16)) return false;

  unsigned code = 0, index = 0;
  for (unsigned len = 1; len <= 16; ++len) {
    table.firstCode[len] = static_cast<std::uint16_t>(code);
    table.firstIndex[len] = static_cast<std::uint16_t>(index);
    table.lengthCount[len] = static_cast<std::uint16_t>(count[len]);
    code = (code + count[len]) << 1;
    index += count[len];
  }
  std::array<unsigned, 17> fill{};
  for (std::size_t s = 0; s < symbolCount; ++s)
    if (lengths[s]) table.sorted[table.firstIndex[lengths[s]] + fill[lengths[s]]++] =
        static_cast<std::uint16_t>(s);

  unsigned longest = 16;
  while (count[longest] == 0) --longest;
  const unsigned bits = std::min({longest, widest, HuffmanTable::kLookupBits});
  table.lookupBits = bits;
  // Shorter codes come first: the entries of the codes within the look-up
  // fill its start, and those of longer codes the rest.
  unsigned covered = 0;
  for (unsigned len = 1; len <= bits; ++len) {
    for (unsigned i = 0; i < count[len]; ++i) {
      unsigned symbol = table.sorted[table.firstIndex[len] + i];
      auto entry = static_cast<std::uint16_t>(symbol | len << 10);
      FillEntries(table.lookup, covered, 1u << (bits - len), entry);
      covered += 1u << (bits - len);
    }
  }
  std::fill(table.lookup + covered, table.lookup + (1u << bits), HuffmanTable::kLongCode);
  return true;
}

void BuildSingleSymbolTable(std::uint16_t symbol, HuffmanTable& table) {
  table.lookupBits = 0;
  table.lookup[0] = symbol;
  std::fill(std::begin(table.lengthCount), std::end(table.lengthCount), 0);
}

}  // namespace arvox
