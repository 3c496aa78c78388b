// Line-by-line OBJ parsing: positions, normals, texture coordinates and polygon faces.
#include "launch3d/obj_loader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "ecs/persistence/regular_file.h"

namespace {

constexpr std::string_view Blanks = " \t\r\v\f";

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(Blanks) - first + 1);
}

// Splits at blanks into at most `N` tokens (the rest of the line is ignored); returns the count.
template <size_t N>
size_t Split(std::string_view line, std::string_view (&out)[N]) {
  size_t count = 0;
  while (count < N) {
    const size_t start = line.find_first_not_of(Blanks);
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const size_t end = std::min(line.find_first_of(Blanks), line.size());
    out[count++] = line.substr(0, end);
    line.remove_prefix(end);
  }
  return count;
}

// Invariant-format number; non-finite values count as unreadable.
std::optional<float> ParseFloat(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A 1-based index (negative: counted back from the end) into a list of `size`; none when
// empty, unreadable or out of range.
std::optional<size_t> ParseIndex(std::string_view s, size_t size) {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  const auto n = int64_t(size);
  if (v > 0 && v <= n) return size_t(v - 1);
  // Compared without negating: the most negative index has no positive counterpart.
  if (v < 0 && v >= -n) return size_t(n + v);
  return std::nullopt;
}

class TObjReader {
 public:
  explicit TObjReader(TMesh& mesh) : FMesh(mesh) {}

  void Line(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() == '#') return;
    std::string_view head[5];
    const size_t n = Split(line, head);
    if (n < 2) return;
    if (head[0] == "v" && n >= 4)
      AddVector(FPositions, head);
    else if (head[0] == "vn" && n >= 4)
      AddVector(FNormals, head);
    else if (head[0] == "vt" && n >= 3)
      AddTexCoord(head);
    else if (head[0] == "f")
      Face(line.substr(1));
  }

 private:
  template <size_t N>
  void AddVector(std::vector<TVec3>& list, std::string_view (&t)[N]) {
    if (list.size() >= obj_limits::MaxAttributes)
      return Refuse("more than 16384 coordinates of one kind");
    const auto x = ParseFloat(t[1]), y = ParseFloat(t[2]), z = ParseFloat(t[3]);
    if (x && y && z) list.push_back({*x, *y, *z});
  }

  template <size_t N>
  void AddTexCoord(std::string_view (&t)[N]) {
    if (FTexCoords.size() >= obj_limits::MaxAttributes)
      return Refuse("more than 16384 coordinates of one kind");
    const auto u = ParseFloat(t[1]), v = ParseFloat(t[2]);
    if (u && v) FTexCoords.push_back({*u, *v, 0});
  }

  // The mesh vertex of one face token, made on its first occurrence; none when dropped.
  std::optional<uint32_t> Vertex(std::string_view token) {
    if (token.size() > obj_limits::MaxTokenBytes) return std::nullopt;
    if (const auto it = FSeen.find(token); it != FSeen.end()) return it->second;
    std::string_view parts[3];
    size_t count = 0;
    for (std::string_view rest = token; count < 3;) {
      const size_t slash = rest.find('/');
      parts[count++] = rest.substr(0, slash);
      if (slash == std::string_view::npos) break;
      rest.remove_prefix(slash + 1);
    }
    const auto p = ParseIndex(parts[0], FPositions.size());
    if (!p) return std::nullopt;
    if (FMesh.Vertices.size() >= obj_limits::MaxMeshVertices) {
      Refuse("more than 16384 vertices");
      return std::nullopt;
    }
    const auto t = ParseIndex(parts[1], FTexCoords.size());
    const auto n = ParseIndex(parts[2], FNormals.size());
    TMeshVertex v;
    v.Position = FPositions[*p];
    if (n) v.Normal = FNormals[*n];
    if (t) {
      v.U = FTexCoords[*t].X;
      v.V = FTexCoords[*t].Y;
    }
    const auto index = uint32_t(FMesh.Vertices.size());
    FMesh.Vertices.push_back(v);
    FSeen.emplace(std::string(token), index);
    return index;
  }

  // A polygon becomes a fan of triangles over its remaining vertices, streamed so that a face
  // of any length needs no buffer.
  void Face(std::string_view rest) {
    uint32_t first = 0, previous = 0;
    size_t kept = 0;
    while (FRefusal.empty()) {
      const size_t start = rest.find_first_not_of(Blanks);
      if (start == std::string_view::npos) break;
      rest.remove_prefix(start);
      const size_t end = std::min(rest.find_first_of(Blanks), rest.size());
      const auto v = Vertex(rest.substr(0, end));
      rest.remove_prefix(end);
      if (!v) continue;
      if (kept == 0) first = *v;
      if (kept >= 2) {
        if (FMesh.Indices.size() + 3 > obj_limits::MaxIndices)
          return Refuse("more than 8192 triangles");
        FMesh.Indices.insert(FMesh.Indices.end(), {first, previous, *v});
      }
      previous = *v;
      ++kept;
    }
  }

 public:
  // Why the model was refused; empty while it is within the limits.
  const std::string& Refusal() const { return FRefusal; }

 private:
  void Refuse(const char* why) {
    if (FRefusal.empty()) FRefusal = why;
  }

  // Heterogeneous lookup keeps the token search free of copies.
  struct THash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  TMesh& FMesh;
  std::vector<TVec3> FPositions, FNormals, FTexCoords;
  std::unordered_map<std::string, uint32_t, THash, std::equal_to<>> FSeen;
  std::string FRefusal;
};

}  // namespace

bool ParseObjText(std::string_view text, TMesh& mesh, std::string* refusal) {
  mesh.Vertices.clear();
  mesh.Indices.clear();
  TObjReader reader(mesh);
  while (!text.empty() && reader.Refusal().empty()) {
    const size_t eol = std::min(text.find('\n'), text.size());
    reader.Line(text.substr(0, eol));
    text.remove_prefix(std::min(eol + 1, text.size()));
  }
  if (!reader.Refusal().empty()) {
    mesh.Vertices.clear();
    mesh.Indices.clear();
    if (refusal != nullptr) *refusal = reader.Refusal();
  }
  mesh.Changed();
  return !mesh.Indices.empty();
}

bool LoadObjMesh(const std::string& path, TMesh& mesh, std::string* refusal) {
  std::string why;
  if (refusal != nullptr) refusal->clear();
  try {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    // Only a regular file: a pipe or a device could block or never end.
    const std::vector<uint8_t> data = ReadRegularFile(path, obj_limits::MaxFileBytes);
    if (ParseObjText(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()),
                     mesh, &why))
      return true;
    if (!why.empty()) why = PrintableFileText(path, 200) + ": " + why;
  } catch (const ESaveError& e) {
    why = e.what();
  }
  if (refusal != nullptr) *refusal = why;
  return false;
}
