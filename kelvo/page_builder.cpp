// Pages made from their templates: every control of every page is created as
// a child of the dialog that holds the page control, so that the dialog finds
// it by its id and receives its notifications, whichever page is showing.
#include <string>

#include "kelvo/dialog_template.h"
#include "kelvo/module_resources.h"
#include "kelvo/page_set.h"

namespace {

std::string AnsiText(const std::u16string& text) {
  if (text.empty()) return {};
  const std::wstring wide(text.begin(), text.end());
  const int length = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), ansi.data(), length,
                      nullptr, nullptr);
  return ansi;
}

bool CreateItem(Page& page, const kelvo::TemplateItem& item, HWND dialog, HINSTANCE module,
                POINT origin, bool shown, HFONT font) {
  RECT place{item.x, item.y, item.x + item.cx, item.y + item.cy};
  MapDialogRect(dialog, &place);
  OffsetRect(&place, origin.x, origin.y);
  const bool visible = (item.style & WS_VISIBLE) != 0;
  const DWORD style = shown ? item.style : item.style & ~static_cast<DWORD>(WS_VISIBLE);
  HWND window = CreateWindowExA(
      item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), AnsiText(item.text).c_str(),
      style, place.left, place.top, place.right - place.left, place.bottom - place.top, dialog,
      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), module, nullptr);
  if (window == nullptr) return false;
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  page.items.push_back({window, visible});
  return true;
}

bool BuildPage(PageSet& set, HINSTANCE module, const std::string& name, POINT origin) {
  const WORD templateId = NamedResourceId(module, name.c_str(), LOWORD(RT_DIALOG));
  const WORD bitmapId = NamedResourceId(module, name.c_str(), LOWORD(RT_BITMAP));
  const ResourceBytes bytes = LoadModuleResource(module, templateId, LOWORD(RT_DIALOG));
  kelvo::DialogTemplate pageTemplate;
  if (templateId == 0 || bytes.data == nullptr ||
      !kelvo::ParseDialogTemplate(bytes.data, bytes.size, pageTemplate)) {
    return false;
  }

  Page& page = set.pages.emplace_back();
  page.caption = AnsiText(pageTemplate.caption);
  if (bitmapId != 0) page.tabBitmap = LoadBitmapA(module, MAKEINTRESOURCEA(bitmapId));
  const bool shown = set.pages.size() == 1;
  const auto font = reinterpret_cast<HFONT>(SendMessageA(set.dialog, WM_GETFONT, 0, 0));
  for (const kelvo::TemplateItem& item : pageTemplate.items) {
    if (!CreateItem(page, item, set.dialog, module, origin, shown, font)) return false;
  }
  return true;
}

}  // namespace

bool BuildPages(PageSet& set, HINSTANCE module, const char* pageNames, POINT pageOrigin) {
  if (pageNames == nullptr) return false;
  // Every name between "+" signs must name a page, an empty one too.
  const std::string names = pageNames;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = names.find('+', start);
    if (!BuildPage(set, module, names.substr(start, end - start), pageOrigin)) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}
