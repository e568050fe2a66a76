#include "kelvo/dialog_template.h"

#include "archive/little_endian.h"

namespace kelvo {

namespace {

constexpr std::uint16_t kOrdinalMark = 0xFFFF;
constexpr std::uint32_t kSetFont = 0x40;  // DS_SETFONT

// A little-endian reader that fails, rather than reads, past the end.
struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool failed = false;

  std::uint16_t Word() {
    if (at + 2 > size) {
      failed = true;
      return 0;
    }
    const std::uint16_t value = archive::Get16(data + at);
    at += 2;
    return value;
  }
  std::uint32_t Dword() {
    const std::uint32_t low = Word();
    return low | static_cast<std::uint32_t>(Word()) << 16;
  }
  std::int16_t Short() { return static_cast<std::int16_t>(Word()); }
  std::u16string Text() {
    std::u16string text;
    for (std::uint16_t c = Word(); c != 0 && !failed; c = Word())
      text.push_back(static_cast<char16_t>(c));
    return text;
  }
  // A menu, class or title field: none, an ordinal, or a text.
  std::u16string TextOrOrdinal(std::uint16_t& ordinal) {
    ordinal = 0;
    if (at + 2 <= size && archive::Get16(data + at) == kOrdinalMark) {
      Word();
      ordinal = Word();
      return {};
    }
    return Text();
  }
  void AlignToDword() { at = (at + 3) & ~std::size_t{3}; }
};

std::string PredefinedClass(std::uint16_t atom) {
  switch (atom) {
    case 0x80:
      return "BUTTON";
    case 0x81:
      return "EDIT";
    case 0x82:
      return "STATIC";
    case 0x83:
      return "LISTBOX";
    case 0x84:
      return "SCROLLBAR";
    case 0x85:
      return "COMBOBOX";
  }
  return {};
}

std::string Narrow(const std::u16string& text) {
  std::string narrow;
  for (char16_t c : text) narrow.push_back(c < 0x100 ? static_cast<char>(c) : '?');
  return narrow;
}

bool ReadItem(Reader& in, TemplateItem& item) {
  in.AlignToDword();
  item.style = in.Dword();
  item.exStyle = in.Dword();
  item.x = in.Short();
  item.y = in.Short();
  item.cx = in.Short();
  item.cy = in.Short();
  item.id = in.Word();
  std::uint16_t atom = 0;
  const std::u16string className = in.TextOrOrdinal(atom);
  item.className = atom != 0 ? PredefinedClass(atom) : Narrow(className);
  std::uint16_t textOrdinal = 0;
  item.text = in.TextOrOrdinal(textOrdinal);
  const std::uint16_t extra = in.Word();
  in.at += extra;
  return !in.failed && in.at <= in.size && !item.className.empty();
}

}  // namespace

bool ParseDialogTemplate(const std::uint8_t* data, std::size_t size, DialogTemplate& out) {
  Reader in{data, size};
  out = {};
  out.style = in.Dword();
  if (in.failed || (out.style >> 16) == 0xFFFF) return false;
  in.Dword();  // extended style
  const std::uint16_t count = in.Word();
  out.x = in.Short();
  out.y = in.Short();
  out.cx = in.Short();
  out.cy = in.Short();
  std::uint16_t ordinal = 0;
  in.TextOrOrdinal(ordinal);  // menu
  in.TextOrOrdinal(ordinal);  // class
  out.caption = in.Text();
  if ((out.style & kSetFont) != 0) {
    in.Word();  // point size
    in.Text();  // face name
  }
  for (std::uint16_t i = 0; i < count && !in.failed; ++i) {
    TemplateItem item;
    if (!ReadItem(in, item)) return false;
    out.items.push_back(std::move(item));
  }
  return !in.failed;
}

}  // namespace kelvo
