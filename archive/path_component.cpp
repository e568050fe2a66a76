#include "archive/path_component.h"

namespace archive {

const char* LastPathComponent(const char* path) {
  const char* last = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/' || *p == ':') last = p + 1;
  }
  return last;
}

}  // namespace archive
