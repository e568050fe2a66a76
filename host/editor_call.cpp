#include "host/editor_call.h"

#include <cstring>
#include <vector>

#include "entry/fh_edit.h"
#include "host/file_replace.h"

namespace pbhost {
namespace {

constexpr char kTag[] = "PIBR";  // with its NUL, 5 bytes

// Frees the editor module on every way out.
class EditorModule {
 public:
  explicit EditorModule(const std::string& path) : module_(LoadLibraryA(path.c_str())) {}
  ~EditorModule() {
    if (module_) FreeLibrary(module_);
  }
  EditorModule(const EditorModule&) = delete;
  EditorModule& operator=(const EditorModule&) = delete;
  HMODULE get() const { return module_; }

 private:
  HMODULE module_;
};

std::string EndCodeText(SHORT code) {
  switch (code) {
    case 1: return "1 (OK)";
    case 2: return "2 (Cancel)";
    case 5: return "5 (Other DLL)";
    case -1: return "-1 (the dialog could not be created)";
    default: return std::to_string(code);
  }
}

}  // namespace

bool FillHostBuffer(const std::string& control, char* buffer, WORD bufferSize) {
  if (sizeof kTag + control.size() + 1 > bufferSize) return false;
  std::memset(buffer, 0, bufferSize);
  std::memcpy(buffer, kTag, sizeof kTag);
  std::memcpy(buffer + sizeof kTag, control.data(), control.size());
  return true;
}

bool ReadHostBuffer(const char* buffer, WORD bufferSize, std::string& control) {
  if (bufferSize < sizeof kTag || std::memcmp(buffer, kTag, sizeof kTag) != 0) return false;
  const char* text = buffer + sizeof kTag;
  std::size_t room = bufferSize - sizeof kTag;
  std::size_t length = strnlen(text, room);
  if (length == room) return false;
  control.assign(text, length);
  return true;
}

std::string EditorPath() {
  char self[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
  return FolderOf(std::string(self, length)) + "\\PBRED.DLL";
}

EditOutcome RunEditor(HostSession& session, EmbeddedWindow& window, int number) {
  EditOutcome outcome;
  const std::string which = "Window " + std::to_string(number) + ": ";
  WORD bufferSize = session.project->bufferSize;
  std::vector<char> buffer(bufferSize);
  if (!FillHostBuffer(window.control, buffer.data(), bufferSize)) {
    outcome.message = which + "its string of " + std::to_string(window.control.size()) +
                      " bytes does not fit the buffer of " + std::to_string(bufferSize) +
                      " bytes; raise the buffer size in the project file";
    return outcome;
  }
  const std::string path = EditorPath();
  EditorModule editor(path);
  if (!editor.get()) {
    outcome.message = "The editor " + path + " could not be loaded: " +
                      SystemErrorText(GetLastError());
    return outcome;
  }
  auto edit = reinterpret_cast<FhEditEntry>(
      reinterpret_cast<void*>(GetProcAddress(editor.get(), "FH_EDIT")));
  if (!edit) {
    outcome.message = "The editor " + path + " has no entry FH_EDIT";
    return outcome;
  }
  WORD placement = window.placement;
  SetHostSession(&session);
  outcome.endCode = edit(&placement, buffer.data(), bufferSize, AnswerHostCommand);
  SetHostSession(nullptr);
  outcome.ran = true;
  const std::string ended = which + "the editor ended with " + EndCodeText(outcome.endCode);
  if (outcome.endCode != 1) {
    outcome.message = ended + "; nothing saved";
    return outcome;
  }
  std::string control;
  if (!ReadHostBuffer(buffer.data(), bufferSize, control)) {
    outcome.message = ended + ", but its buffer holds no \"PIBR\" string; nothing saved";
    return outcome;
  }
  window.control = std::move(control);
  window.placement = placement;
  outcome.saved = true;
  outcome.message = ended;
  return outcome;
}

}  // namespace pbhost
