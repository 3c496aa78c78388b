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

TEST(ObjLoader, HostileTextLoadsWhatIsSound) {
  std::string text = Square;
  text += "f";
  for (int i = 0; i < 200000; ++i) text += " 1 2 3";  // a face of 600 000 tokens
  text += "\nv 1e39 0 0\nv 1 0 0 0 0 0 0 0 0\nf " + std::string(10000, '9') + " 1 2\n";
  text += std::string(100000, 'x') + "\n";
  text += "f 99999999999999999999 -99999999999999999999 1 2 3\n";
  text.push_back('\0');
  text += "\xff\xfe f 1 2 3\n";
  TMesh m;
  EXPECT_TRUE(ParseObjText(text, m));
  EXPECT_LE(m.Indices.size(), obj_limits::MaxIndices);
  for (uint32_t i : m.Indices) EXPECT_LT(i, m.Vertices.size());
  for (const TMeshVertex& v : m.Vertices) EXPECT_LT(Length(v.Position), 10);

  // Distinct token texts each make a vertex, up to the cap.
  std::string many = std::string(Square) + "f";
  for (size_t k = 0; k < obj_limits::MaxMeshVertices + 1000; ++k)
    many += " 1//" + std::to_string(k);
  EXPECT_TRUE(ParseObjText(many, m));
  EXPECT_EQ(m.Vertices.size(), obj_limits::MaxMeshVertices);
  EXPECT_EQ(m.Indices.size(), 3 * (obj_limits::MaxMeshVertices - 2));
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
  EXPECT_TRUE(LoadObjMesh(huge, m));
  std::filesystem::resize_file(huge, obj_limits::MaxFileBytes + 1);
  EXPECT_FALSE(LoadObjMesh(huge, m));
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
