#include "tools/icons/AreaScale.h"

#include <algorithm>
#include <cstdint>

namespace almanor {

namespace {

// One source pixel's share of a new pixel: the length of it that the new pixel covers.
struct Share {
  int source = 0;
  std::int64_t weight = 0;
};

// In units where a source pixel is `size` long and a new pixel `side` long, source pixel i
// covers [i*size, (i+1)*size) and new pixel n covers [n*side, (n+1)*side).
std::vector<Share> SharesOf(int n, int side, int size) {
  std::vector<Share> shares;
  const std::int64_t begin = std::int64_t{n} * side, end = begin + side;
  for (std::int64_t i = begin / size; i * size < end; ++i) {
    const std::int64_t covered = std::min(end, (i + 1) * size) - std::max(begin, i * size);
    if (covered > 0) shares.push_back({static_cast<int>(i), covered});
  }
  return shares;
}

std::uint32_t Average(const Frame& frame, Square source, const std::vector<Share>& columns,
                      const std::vector<Share>& rows) {
  std::int64_t sum[3] = {0, 0, 0};
  for (const Share& row : rows)
    for (const Share& column : columns) {
      const std::uint32_t colour =
          frame.pixels[static_cast<std::size_t>(source.top + row.source) * frame.width + source.left + column.source];
      const std::int64_t weight = row.weight * column.weight;
      sum[0] += ((colour >> 16) & 0xFF) * weight;
      sum[1] += ((colour >> 8) & 0xFF) * weight;
      sum[2] += (colour & 0xFF) * weight;
    }
  const std::int64_t total = std::int64_t{source.side} * source.side;
  std::uint32_t averaged = 0;
  for (std::int64_t channel : sum) averaged = (averaged << 8) | static_cast<std::uint32_t>((channel + total / 2) / total);
  return averaged;
}

}  // namespace

Frame ShrinkSquare(const Frame& frame, Square source, int size) {
  Frame shrunk{size, size, {}};
  shrunk.pixels.reserve(static_cast<std::size_t>(size) * size);
  std::vector<std::vector<Share>> shares;
  for (int n = 0; n < size; ++n) shares.push_back(SharesOf(n, source.side, size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) shrunk.pixels.push_back(Average(frame, source, shares[x], shares[y]));
  return shrunk;
}

}  // namespace almanor
