// The project's baggage: the files of BAGGAGE/, plus the names the editor
// added before their files existed (it creates them there later).
#pragma once

#include <string>
#include <vector>

namespace pbhost {

// Full paths, without a trailing backslash.
struct ProjectFolders {
  std::string project;
  std::string baggage;  // project\BAGGAGE
  std::string removed;  // project\REMOVED: where removed baggage is moved aside
};

ProjectFolders FoldersOf(const std::string& projectFolder);

// Every baggage name in a stable order: letter case aside first, then bytes.
// Files whose names would not fit a 144-byte area are left out.
std::vector<std::string> ListBaggage(const ProjectFolders& folders,
                                     const std::vector<std::string>& pending);

// The full path of a baggage name, or "" when the name is not safe or the path
// would not fit a 144-byte area.
std::string BaggagePath(const ProjectFolders& folders, const std::string& name);

// Copies source into BAGGAGE/ under its last component; an existing file of
// that name is replaced only by the complete copy. A source that does not
// exist yet becomes a pending name. False when nothing could be added.
bool AddBaggage(const ProjectFolders& folders, std::vector<std::string>& pending,
                const std::string& source);

// Takes a name out of the baggage: its file is moved into REMOVED/ (under a
// unique name when that one is taken), a pending name is dropped.
bool RemoveBaggage(const ProjectFolders& folders, std::vector<std::string>& pending,
                   const std::string& name);

// Drops the pending names whose files now exist; true when any was dropped.
bool PrunePending(const ProjectFolders& folders, std::vector<std::string>& pending);

}  // namespace pbhost
