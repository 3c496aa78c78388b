// Writes the launch show's nozzle model, a rocket engine bell, as Wavefront OBJ text: a short
// combustion chamber, the throat, and a bell that widens fast and then straightens. Modelled
// about the y axis, exit at the bottom; the show fits it into each engine's box.
// Usage: zelvora-make-nozzle OUTPUT.obj
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

struct TRing {
  double Y, R;
};

std::vector<TRing> Profile() {
  std::vector<TRing> rings;
  constexpr int Bell = 14;
  constexpr double Throat = 0.26, Exit = 1.0, ThroatY = 1.05;
  for (int i = 0; i <= Bell; ++i) {           // exit (y 0) up to the throat
    const double t = 1.0 - double(i) / Bell;  // 1 at the exit, 0 at the throat
    rings.push_back({ThroatY * (1.0 - t), Throat + (Exit - Throat) * std::sqrt(t)});
  }
  rings.push_back({1.22, 0.38});  // chamber
  rings.push_back({1.45, 0.40});
  rings.push_back({1.55, 0.30});  // injector dome
  return rings;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.obj\n", argv[0]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  constexpr int Segments = 24;
  const std::vector<TRing> rings = Profile();
  const int n = int(rings.size());
  std::fprintf(out, "# Zelvora engine nozzle bell: %d rings of %d segments\n", n, Segments);
  for (int j = 0; j < n; ++j)
    for (int k = 0; k <= Segments; ++k) {
      const double a = 2 * std::numbers::pi * k / Segments;
      std::fprintf(out, "v %.5f %.5f %.5f\n", rings[size_t(j)].R * std::cos(a), rings[size_t(j)].Y,
                   rings[size_t(j)].R * std::sin(a));
      std::fprintf(out, "vt %.5f %.5f\n", double(k) / Segments, 1.0 - double(j) / (n - 1));
    }
  for (int j = 0; j < n; ++j) {
    // Outward normal of the surface of revolution: (cos a, -dR/dy, sin a), normalised.
    const TRing lo = rings[size_t(j > 0 ? j - 1 : j)], hi = rings[size_t(j + 1 < n ? j + 1 : j)];
    const double slope = (hi.R - lo.R) / (hi.Y - lo.Y);
    const double len = std::sqrt(1 + slope * slope);
    for (int k = 0; k <= Segments; ++k) {
      const double a = 2 * std::numbers::pi * k / Segments;
      std::fprintf(out, "vn %.5f %.5f %.5f\n", std::cos(a) / len, -slope / len, std::sin(a) / len);
    }
  }
  const int row = Segments + 1;
  for (int j = 0; j + 1 < n; ++j)
    for (int k = 0; k < Segments; ++k) {
      // 1-based OBJ indices; counter-clockwise seen from outside.
      const int b0 = j * row + k + 1, b1 = b0 + 1, t0 = b0 + row, t1 = t0 + 1;
      std::fprintf(out, "f %d/%d/%d %d/%d/%d %d/%d/%d %d/%d/%d\n", b0, b0, b0, t0, t0, t0, t1, t1,
                   t1, b1, b1, b1);
    }
  return std::fclose(out) == 0 ? 0 : 1;
}
