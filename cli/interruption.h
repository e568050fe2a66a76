// pibrel ended by Ctrl+C or a termination signal during an archive command.
#pragma once

namespace cli {

// From now on SIGINT and SIGTERM remove the new files that the archive
// library has not yet put in place and its lock files, then end the process
// (exit 128 + signal).
void RemoveNewFilesOnInterrupt();

}  // namespace cli
