// Whether a path names something that is no regular file, before it is opened:
// a folder, a device, or a pipe, whose opening would wait for a writer.
#pragma once

namespace archive {

// True only when `path` exists and is no regular file. A path the system
// cannot tell about (or cannot convert) is left to the opening.
bool IsNoRegularFile(const char* path) noexcept;

}  // namespace archive
