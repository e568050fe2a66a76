// pibrel ended by a signal during an archive command.
#pragma once

namespace cli {

// From now on the signals that end the process from outside (SIGINT, SIGTERM,
// SIGHUP, SIGPIPE, SIGQUIT, SIGALRM, SIGUSR1 and the others of their kind; on
// Windows Ctrl+C and Ctrl+Break) remove the new files that the archive
// library has not yet put in place and the folders an extraction made for
// them, then end the process (exit 128 + signal).
void RemoveNewFilesOnInterrupt();

}  // namespace cli
