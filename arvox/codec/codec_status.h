// What a codec answers, for every method.
#pragma once

namespace arvox {

enum class CodecStatus {
  ok,
  readError,       // the source failed or ended before the stated size
  writeError,      // the sink refused bytes
  notSmaller,      // encoding: the packed data reached the limit
  corrupt,         // decoding: a table that cannot be built or a code past the data
};

}  // namespace arvox
