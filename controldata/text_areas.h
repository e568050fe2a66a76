// The fixed text areas of the editor: names and paths live in 144-byte areas,
// the selection text in a 200-byte one, each with its terminating zero.
#pragma once

#include <cstddef>

namespace controldata {

constexpr std::size_t kNameMax = 143;
constexpr std::size_t kSelectionMax = 199;

}  // namespace controldata
