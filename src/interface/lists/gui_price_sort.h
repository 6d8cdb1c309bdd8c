#pragma once
// The price order of the item grids and panels: a selection sort that stops looking once all
// its picks together have looked at `limit` elements. Long lists stay partly unsorted: the pick
// that reaches the limit takes the best it has seen, and every later pick the first element
// left, so the tail keeps its order. Saves and players see this order; keep it as it is.
#include <cstddef>
#include <utility>
#include <vector>

namespace gui_price_sort {

// Highest price first (best starts at 0 and must be beaten) or lowest first (best starts at
// 10,000,000 and must be undercut); equal prices keep their order. Empties `held` and
// returns the ordered list.
template <class T, class Price>
std::vector<T> Sort(std::vector<T>& held, long long limit, bool descending, Price price) {
  const size_t n = held.size();
  std::vector<T> out;
  out.reserve(n);
  long long looks = 0;
  for (size_t pick = 0; pick < n; ++pick) {
    int best = descending ? 0 : 10000000;
    size_t at = 0;
    for (size_t i = 0; i < held.size() && looks < limit; ++i) {
      ++looks;
      const int p = price(held[i]);
      if (descending ? p > best : p < best) {
        best = p;
        at = i;
      }
    }
    out.push_back(std::move(held[at]));
    held.erase(held.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return out;
}

}  // namespace gui_price_sort
