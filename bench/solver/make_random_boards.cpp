// Writes random ball-sort boards in the vesmora-solve input form ("HEIGHT TUBES ROWS"): every
// colour `height` times, shuffled over the filled tubes, then `empty` empty tubes. The shuffle is
// a Fisher-Yates over std::mt19937_64, whose output the C++ standard fixes, so a seed gives the
// same boards on every machine.
// usage: make_random_boards SEED COUNT COLOURS HEIGHT EMPTY
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: make_random_boards SEED COUNT COLOURS HEIGHT EMPTY\n";
    return 2;
  }
  const auto seed = std::strtoull(argv[1], nullptr, 10);
  const int count = std::atoi(argv[2]);
  const int colours = std::atoi(argv[3]);
  const int height = std::atoi(argv[4]);
  const int empty = std::atoi(argv[5]);
  if (count < 0 || colours < 1 || colours > 12 || height < 1 || height > 8 || empty < 0 || colours + empty > 16) {
    std::cerr << "make_random_boards: values out of range\n";
    return 2;
  }
  std::mt19937_64 random(seed);
  std::cout << "# " << count << " random boards: seed " << seed << ", " << colours << " colours of " << height
            << ", " << empty << " empty tubes\n";
  for (int b = 0; b < count; ++b) {
    std::vector<int> balls;
    for (int c = 0; c < colours; ++c) balls.insert(balls.end(), static_cast<std::size_t>(height), c);
    for (std::size_t i = balls.size() - 1; i > 0; --i) {
      const std::uint64_t j = random() % (i + 1);  // the tiny modulo bias does not matter here
      std::swap(balls[i], balls[j]);
    }
    // Ball k of tube t sits at layer k from the top.
    std::string rows;
    for (int layer = 0; layer < height; ++layer) {
      if (layer) rows += ';';
      for (int t = 0; t < colours; ++t) {
        if (t) rows += ',';
        rows += std::to_string(balls[static_cast<std::size_t>(t * height + layer)]);
      }
    }
    std::cout << height << ' ' << colours + empty << ' ' << rows << '\n';
  }
  return 0;
}
