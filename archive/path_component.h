// The file name at the end of a path, as Windows and Unix paths spell it.
#pragma once

namespace archive {

// The text after the last "\", "/" or ":" (the whole text when it has none).
const char* LastPathComponent(const char* path);

}  // namespace archive
