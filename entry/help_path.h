// Where the editor's help file lies: beside the module.
#pragma once

#include <cstddef>

constexpr char kHelpFileName[] = "PIBRED.HLP";

// Writes into helpPath (size bytes, room for at least "PIBRED.HLP") the
// module's folder followed by "PIBRED.HLP"; without a backslash in
// moduleName, or when the result would not fit, "PIBRED.HLP" alone.
void BuildHelpPath(const char* moduleName, char* helpPath, std::size_t size);
