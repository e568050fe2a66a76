// The classic dialog template (DLGTEMPLATE and its items) read from a
// resource's bytes, so that a page's controls can be made children of another
// window than the one the template would create.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct TemplateItem {
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::uint16_t id = 0;
  std::string className;  // a predefined class by its name ("BUTTON", ...)
  std::u16string text;    // empty when the template names a resource instead
};

struct DialogTemplate {
  std::uint32_t style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::u16string caption;
  std::vector<TemplateItem> items;
};

// False when the bytes end before the template does, or hold an extended
// template (DLGTEMPLATEEX), which the pages do not use.
bool ParseDialogTemplate(const std::uint8_t* data, std::size_t size, DialogTemplate& out);

}  // namespace kelvo
