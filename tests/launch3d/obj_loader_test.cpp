// The OBJ reader: the face forms, index rules and vertex sharing, and files that are broken,
// huge or hostile.
#include "launch3d/obj_loader.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

const char* Square =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0.5 0.5 1\n"
    "vt 0.25 0.75\nvn 0 0 1\n";

TEST(ObjLoader, FaceFormsShareVerticesByTokenText) {
  struct Case {
    const char* face;
    size_t vertices, indices;
    TVec3 normal;
    float u, v;
  };
  const Case cases[] = {
      {"f 1 2 3 4", 4, 6, {}, 0, 0},
      {"f 1/1 2/1 3/1", 3, 3, {}, 0.25f, 0.75f},
      {"f 1//1 2//1 3//1", 3, 3, {0, 0, 1}, 0, 0},
      {"f 1/1/1 2/1/1 3/1/1 4/1/1", 4, 6, {0, 0, 1}, 0.25f, 0.75f},
      {"f -5 -4 -3\nf 1 2 -1", 6, 6, {}, 0, 0},  // "1" and "-5" are different token texts
      {"f 1 2 3\nf 1 3 4", 4, 6, {}, 0, 0},
  };
  for (const Case& c : cases) {
    TMesh m;
    EXPECT_TRUE(ParseObjText(std::string(Square) + c.face + "\n", m)) << c.face;
    EXPECT_EQ(m.Vertices.size(), c.vertices) << c.face;
    EXPECT_EQ(m.Indices.size(), c.indices) << c.face;
    EXPECT_EQ(m.Vertices[0].Normal, c.normal) << c.face;
    EXPECT_EQ(m.Vertices[0].U, c.u) << c.face;
    EXPECT_EQ(m.Vertices[0].V, c.v) << c.face;
  }
  TMesh m;
  ASSERT_TRUE(ParseObjText(std::string(Square) + "f 1 2 3 4\n", m));
  EXPECT_EQ(m.Indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(m.Vertices[2].Position, (TVec3{1, 1, 0}));
}

TEST(ObjLoader, BadIndicesAndLinesAreSkippedOneByOne) {
  TMesh m;
  // Position 7 of five is dropped from its face; a bad texture or normal index means none.
  ASSERT_TRUE(
      ParseObjText(std::string(Square) +
                       "f 1 7 2 3\n"
                       "f 1/9/9 2/x/ 0 4\n"
                       "v 1 2 nan\nv 1 2\nvn 1 0\nvt 1\nfoo bar\n# f 1 2 3\n  \n\tf\t1 2 3\t\r\n",
                   m));
  EXPECT_EQ(m.Indices.size(), 3u + 3u + 3u);  // 1 2 3 | 1/9/9 2/x/ 4 | 1 2 3 again
  EXPECT_EQ(m.Vertices[3].Normal, (TVec3{}));
  EXPECT_EQ(m.Vertices.size(), 6u);
  TMesh none;
  EXPECT_FALSE(ParseObjText("v 0 0 0\nv 1 0 0\nf 1 2\nf 1 2 9\n", none));
  EXPECT_FALSE(ParseObjText("", none));
}

// An index at either end of a 64-bit integer is out of range like any other: its position
// drops the vertex from the face, its texture or normal index gives the vertex none.
TEST(ObjLoader, IndicesAtTheEndsOfTheIntegerRangeAreBadIndices) {
  for (const char* index : {"-9223372036854775808", "9223372036854775807", "-6", "0"}) {
    SCOPED_TRACE(index);
    const std::string i = index;
    TMesh m;
    ASSERT_TRUE(ParseObjText(std::string(Square) + "f 1 " + i + " 2 3\nf 4/" + i + "/" + i +
                                 " 2 3\n",
                             m));
    EXPECT_EQ(m.Indices, (std::vector<uint32_t>{0, 1, 2, 3, 1, 2}));
    ASSERT_EQ(m.Vertices.size(), 4u);
    EXPECT_EQ(m.Vertices[3].Position, (TVec3{0, 1, 0}));
    EXPECT_EQ(m.Vertices[3].Normal, (TVec3{}));
  }
}

TEST(ObjLoader, HostileTextLoadsWhatIsSound) {
  std::string text = Square;
  text += "f 1 2 3 4\nv 1e39 0 0\nv 1 0 0 0 0 0 0 0 0\nf " + std::string(10000, '9') + " 1 2\n";
  text += std::string(100000, 'x') + "\n";
  text += "f 99999999999999999999 -99999999999999999999 1 2 3\n";
  text.push_back('\0');
  text += "\xff\xfe f 1 2 3\n";
  TMesh m;
  std::string refusal;
  EXPECT_TRUE(ParseObjText(text, m, &refusal));
  EXPECT_EQ(refusal, "");
  for (uint32_t i : m.Indices) EXPECT_LT(i, m.Vertices.size());
  for (const TMeshVertex& v : m.Vertices) EXPECT_LT(Length(v.Position), 10);
}

// A grid of `side` × `side` quads: two triangles each, small text per triangle.
std::string Grid(int side) {
  std::string text;
  for (int y = 0; y <= side; ++y)
    for (int x = 0; x <= side; ++x)
      text += "v " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int a = y * (side + 1) + x + 1;
      text += "f " + std::to_string(a) + " " + std::to_string(a + 1) + " " +
              std::to_string(a + side + 2) + " " + std::to_string(a + side + 1) + "\n";
    }
  return text;
}

// More than a nozzle needs is refused whole, with the reason, so the show falls back to cones
// instead of drawing a heavy model on every engine: too many triangles, vertices or coordinates.
TEST(ObjLoader, AModelBeyondWhatANozzleNeedsIsRefusedWhole) {
  struct Case {
    std::string text;
    const char* refusal;
  };
  std::string longFace = std::string(Square) + "f";
  for (int i = 0; i < 200000; ++i) longFace += " 1 2 3";  // one face of 600 000 tokens
  std::string manyTokens = Square;  // a triangle for every three distinct token texts
  for (size_t k = 0; k < obj_limits::MaxMeshVertices + 10; k += 3)
    manyTokens += "f 1//" + std::to_string(k) + " 1//" + std::to_string(k + 1) + " 1//" +
                  std::to_string(k + 2) + "\n";
  std::string manyNormals;
  for (size_t k = 0; k <= obj_limits::MaxAttributes; ++k) manyNormals += "vn 0 0 1\n";
  const Case cases[] = {
      {Grid(100), "more than 8192 triangles"},  // 20 000 triangles in under 400 KB
      {longFace, "more than 8192 triangles"},
      {manyTokens, "more than 16384 vertices"},
      {std::string(Square) + manyNormals + "f 1 2 3\n", "more than 16384 coordinates of one kind"},
  };
  for (const Case& c : cases) {
    TMesh m;
    std::string refusal;
    EXPECT_FALSE(ParseObjText(c.text, m, &refusal)) << c.refusal;
    EXPECT_EQ(refusal, c.refusal);
    EXPECT_TRUE(m.Vertices.empty() && m.Indices.empty()) << c.refusal;
  }
  TMesh m;
  EXPECT_TRUE(ParseObjText(Grid(60), m));  // 7 200 triangles fit
  EXPECT_EQ(m.Indices.size(), 3u * 7200u);
}

TEST(ObjLoader, FilesThatAreMissingHugeOrNotFilesFallBack) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zelvora_obj_test";
  std::filesystem::create_directories(dir);
  TMesh m;
  EXPECT_FALSE(LoadObjMesh((dir / "missing.obj").string(), m));
  EXPECT_FALSE(LoadObjMesh(dir.string(), m));
  const std::string fifo = (dir / "pipe.obj").string();
  std::filesystem::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(LoadObjMesh(fifo, m));  // would block forever if opened
  const std::string huge = (dir / "huge.obj").string();
  { std::ofstream(huge) << Square << "f 1 2 3\n"; }
  std::string refusal;
  EXPECT_TRUE(LoadObjMesh(huge, m, &refusal));
  std::filesystem::resize_file(huge, obj_limits::MaxFileBytes + 1);
  EXPECT_FALSE(LoadObjMesh(huge, m, &refusal));
  EXPECT_EQ(refusal, "huge.obj: file is too large");
  { std::ofstream(huge) << Grid(100); }
  EXPECT_FALSE(LoadObjMesh(huge, m, &refusal));
  EXPECT_EQ(refusal, huge + ": more than 8192 triangles");
  EXPECT_FALSE(LoadObjMesh(fifo, m, &refusal));
  EXPECT_EQ(refusal, "pipe.obj: not a regular file");
  EXPECT_FALSE(LoadObjMesh((dir / "missing.obj").string(), m, &refusal));
  EXPECT_EQ(refusal, "");  // no model: the cones, without a word
  std::filesystem::remove_all(dir);
}

TEST(ObjLoader, TheGeneratedNozzleLoads) {
  TMesh m;
  ASSERT_TRUE(LoadObjMesh(std::string(ZELVORA_ART_DIR) + "/nozzle.obj", m));
  EXPECT_GT(m.Indices.size(), 1000u);
  // A bell: widest at its exit, at the bottom.
  EXPECT_NEAR(m.BoundsMin().Y, 0, 1e-4f);
  EXPECT_NEAR(m.BoundsMax().X, 1, 1e-4f);
  for (const TMeshVertex& v : m.Vertices) EXPECT_NEAR(Length(v.Normal), 1, 1e-3f);
}

}  // namespace
