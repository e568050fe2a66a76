// Unsigned decimal numbers as the editor's fields and the tools' arguments
// take them: digits only, any number of them, up to a maximum.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace controldata {

// The value of text when it is one or more digits and at most maximum.
std::optional<uint32_t> ReadUnsigned(std::string_view text, uint32_t maximum);

// A number field of the dialog: anything but an unsigned number up to 65535
// counts as 0.
uint16_t NumberFieldValue(std::string_view text);

}  // namespace controldata
