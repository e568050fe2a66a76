#include "dialog/list_order.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr DWORD kListComparison = NORM_IGNORECASE;

}  // namespace

std::vector<std::uint32_t> SortedListOrder(HWND list, const std::vector<const char*>& texts) {
  // A sorted list compares its texts as CompareString does in the list's
  // locale, letter case aside; sort keys give that order at a fraction of the
  // cost of comparing text with text.
  const auto locale = static_cast<LCID>(SendMessageA(list, LB_GETLOCALE, 0, 0));
  std::vector<std::string> keys(texts.size());
  char key[1024];
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int length =
        LCMapStringA(locale, LCMAP_SORTKEY | kListComparison, texts[i], -1, key, sizeof key);
    keys[i] = length > 0 ? std::string(key, static_cast<std::size_t>(length)) : texts[i];
  }
  std::vector<std::uint32_t> order(texts.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
  // Where a key would not follow the list's own comparison, that decides.
  const auto before = [&](std::uint32_t a, std::uint32_t b) {
    return CompareStringA(locale, kListComparison, texts[a], -1, texts[b], -1) == CSTR_LESS_THAN;
  };
  if (!std::is_sorted(order.begin(), order.end(), before))
    std::stable_sort(order.begin(), order.end(), before);
  return order;
}
