// OpenGL drawing of the scene graph: buffers and textures cached by object and version.
#include "launch3d/view/scene_gl_widget.h"

#include <QGenericMatrix>
#include <QImage>
#include <QMatrix4x4>
#include <QOpenGLContext>
#include <QTimer>
#include <QVector3D>
#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace {
// GLSL 1.20 runs on every desktop context Mesa offers, core profile aside (Qt asks for the
// compatibility default).
const char* VertexShader = R"(#version 120
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
varying vec3 vWorld;
varying vec3 vNormal;
varying vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

const char* FragmentShader = R"(#version 120
varying vec3 vWorld;
varying vec3 vNormal;
varying vec2 vUv;
uniform vec3 uAmbient, uDiffuse, uSpecular, uEmissive;
uniform float uShininess, uOpacity;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform vec3 uEye;
uniform vec3 uLightDir, uLightColor;
uniform bool uLightOn;
uniform vec3 uPointPos, uPointColor;
uniform bool uPointOn;
vec3 light(vec3 n, vec3 toLight, vec3 toEye, vec3 colour, vec3 diffuse) {
  float lambert = max(dot(n, toLight), 0.0);
  float shine = 0.0;
  if (lambert > 0.0 && uShininess > 0.0)
    shine = pow(max(dot(reflect(-toLight, n), toEye), 0.0), uShininess);
  return colour * (diffuse * lambert + uSpecular * shine);
}
void main() {
  vec3 toEye = normalize(uEye - vWorld);
  vec3 n = vNormal;
  // A model without normals is lit by its face normal.
  if (dot(n, n) < 1e-8) n = cross(dFdx(vWorld), dFdy(vWorld));
  n = normalize(n);
  if (!gl_FrontFacing) n = -n;
  vec3 diffuse = uDiffuse;
  if (uTextured) diffuse *= texture2D(uTexture, vUv).rgb;
  vec3 colour = uAmbient + uEmissive;
  if (uLightOn) colour += light(n, normalize(-uLightDir), toEye, uLightColor, diffuse);
  if (uPointOn) colour += light(n, normalize(uPointPos - vWorld), toEye, uPointColor, diffuse);
  gl_FragColor = vec4(min(colour, vec3(1.0)), uOpacity);
}
)";

QVector3D Rgb(uint32_t c) {
  return {float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f,
          float(c & 0xFF) / 255.0f};
}
QVector3D Vec(TVec3 v) { return {v.X, v.Y, v.Z}; }
QMatrix4x4 Matrix(const TMat4& m) {
  // QMatrix4x4 reads its sixteen values row by row; ours are column by column.
  return QMatrix4x4(m.M.data()).transposed();
}
}  // namespace

struct TSceneGLWidget::TGpu {
  struct TMeshBuffers {
    uint64_t Version = 0;
    GLuint Vertices = 0, Indices = 0;
    GLsizei Count = 0;
    std::weak_ptr<const TMesh> Owner;  // a freed mesh's address may be reused
  };
  struct TTextureEntry {
    uint64_t Version = 0;
    GLuint Texture = 0;
    std::weak_ptr<const TTexture> Owner;
  };
  GLuint Program = 0;
  std::unordered_map<const TMesh*, TMeshBuffers> Meshes;
  std::unordered_map<const TTexture*, TTextureEntry> Textures;
  GLint Position = -1, Normal = -1, Uv = -1;
  GLint Model = -1, ViewProjection = -1, NormalMatrix = -1, Ambient = -1, Diffuse = -1,
        Specular = -1, Emissive = -1, Shininess = -1, Opacity = -1, Textured = -1, Sampler = -1,
        Eye = -1, LightDir = -1, LightColor = -1, LightOn = -1, PointPos = -1, PointColor = -1,
        PointOn = -1;
};

namespace {
GLuint CompileShader(QOpenGLFunctions& gl, GLenum kind, const char* source) {
  const GLuint shader = gl.glCreateShader(kind);
  gl.glShaderSource(shader, 1, &source, nullptr);
  gl.glCompileShader(shader);
  GLint ok = 0;
  gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl.glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
    qWarning("Launch view shader failed: %s", log);
    gl.glDeleteShader(shader);
    return 0;
  }
  return shader;
}

void Uniform(QOpenGLFunctions& gl, GLint at, QVector3D v) { gl.glUniform3f(at, v.x(), v.y(), v.z()); }
}  // namespace

TSceneGLWidget::TSceneGLWidget(QWidget* parent) : QOpenGLWidget(parent) {}

TSceneGLWidget::~TSceneGLWidget() {
  if (FGpu && context() && context()->isValid()) {
    makeCurrent();
    for (auto& [mesh, buffers] : FGpu->Meshes) {
      glDeleteBuffers(1, &buffers.Vertices);
      glDeleteBuffers(1, &buffers.Indices);
    }
    for (auto& [texture, entry] : FGpu->Textures) glDeleteTextures(1, &entry.Texture);
    if (FGpu->Program) glDeleteProgram(FGpu->Program);
    doneCurrent();
  }
}

void TSceneGLWidget::Fail() {
  if (FFailed) return;
  FFailed = true;
  FReady = false;
  // The owner may delete this widget; let the current GL callback return first.
  if (FOnFailure) QTimer::singleShot(0, this, FOnFailure);
}

void TSceneGLWidget::initializeGL() {
  if (!context() || !context()->isValid()) return Fail();
  initializeOpenGLFunctions();
  FGpu = std::make_unique<TGpu>();
  const GLuint vertex = CompileShader(*this, GL_VERTEX_SHADER, VertexShader);
  const GLuint fragment = CompileShader(*this, GL_FRAGMENT_SHADER, FragmentShader);
  if (!vertex || !fragment) return Fail();
  TGpu& gpu = *FGpu;
  gpu.Program = glCreateProgram();
  glAttachShader(gpu.Program, vertex);
  glAttachShader(gpu.Program, fragment);
  glLinkProgram(gpu.Program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = 0;
  glGetProgramiv(gpu.Program, GL_LINK_STATUS, &linked);
  if (!linked) return Fail();
  const GLuint p = gpu.Program;
  gpu.Position = glGetAttribLocation(p, "aPosition");
  gpu.Normal = glGetAttribLocation(p, "aNormal");
  gpu.Uv = glGetAttribLocation(p, "aUv");
  gpu.Model = glGetUniformLocation(p, "uModel");
  gpu.ViewProjection = glGetUniformLocation(p, "uViewProjection");
  gpu.NormalMatrix = glGetUniformLocation(p, "uNormalMatrix");
  gpu.Ambient = glGetUniformLocation(p, "uAmbient");
  gpu.Diffuse = glGetUniformLocation(p, "uDiffuse");
  gpu.Specular = glGetUniformLocation(p, "uSpecular");
  gpu.Emissive = glGetUniformLocation(p, "uEmissive");
  gpu.Shininess = glGetUniformLocation(p, "uShininess");
  gpu.Opacity = glGetUniformLocation(p, "uOpacity");
  gpu.Textured = glGetUniformLocation(p, "uTextured");
  gpu.Sampler = glGetUniformLocation(p, "uTexture");
  gpu.Eye = glGetUniformLocation(p, "uEye");
  gpu.LightDir = glGetUniformLocation(p, "uLightDir");
  gpu.LightColor = glGetUniformLocation(p, "uLightColor");
  gpu.LightOn = glGetUniformLocation(p, "uLightOn");
  gpu.PointPos = glGetUniformLocation(p, "uPointPos");
  gpu.PointColor = glGetUniformLocation(p, "uPointColor");
  gpu.PointOn = glGetUniformLocation(p, "uPointOn");
  if (gpu.Position < 0) return Fail();
  FReady = true;
}

void TSceneGLWidget::paintGL() {
  if (!FReady || !FScene) return;
  const TScene& scene = *FScene;
  const QVector3D sky = Rgb(scene.Background);
  glClearColor(sky.x(), sky.y(), sky.z(), 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  const int w = std::max(1, width()), h = std::max(1, height());
  const TCamera& camera = scene.Camera;
  TGpu& gpu = *FGpu;
  glUseProgram(gpu.Program);
  const TMat4 viewProjection = camera.ProjectionMatrix(float(w) / float(h)) * camera.ViewMatrix();
  glUniformMatrix4fv(gpu.ViewProjection, 1, GL_FALSE, viewProjection.M.data());
  Uniform(*this, gpu.Eye, Vec(camera.Position));
  glUniform1i(gpu.LightOn, scene.Light.Enabled);
  Uniform(*this, gpu.LightDir, Vec(Normalized(scene.Light.Direction)));
  Uniform(*this, gpu.LightColor, Rgb(scene.Light.Color));
  glUniform1i(gpu.PointOn, scene.PointLight.Enabled);
  Uniform(*this, gpu.PointPos, Vec(scene.PointLight.Position));
  Uniform(*this, gpu.PointColor, Rgb(scene.PointLight.Color));
  glUniform1i(gpu.Sampler, 0);
  glActiveTexture(GL_TEXTURE0);
  glEnableVertexAttribArray(GLuint(gpu.Position));
  if (gpu.Normal >= 0) glEnableVertexAttribArray(GLuint(gpu.Normal));
  if (gpu.Uv >= 0) glEnableVertexAttribArray(GLuint(gpu.Uv));
  CollectDrawList(scene, FItems);
  bool blending = false;
  for (const TDrawItem& item : FItems) {
    if (item.Opacity < 1 && !blending) {
      // Flames: blended over what is drawn, without hiding one another.
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    DrawItem(item);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisableVertexAttribArray(GLuint(gpu.Position));
  if (gpu.Normal >= 0) glDisableVertexAttribArray(GLuint(gpu.Normal));
  if (gpu.Uv >= 0) glDisableVertexAttribArray(GLuint(gpu.Uv));
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glUseProgram(0);
}

void TSceneGLWidget::DrawItem(const TDrawItem& item) {
  const TSceneNode& node = *item.Node;
  const TMesh& mesh = *node.Mesh;
  if (mesh.Indices.empty()) return;
  TGpu& gpu = *FGpu;
  auto& buffers = gpu.Meshes[&mesh];
  if (!buffers.Vertices) {
    glGenBuffers(1, &buffers.Vertices);
    glGenBuffers(1, &buffers.Indices);
    buffers.Version = mesh.Version() + 1;  // forces the first upload
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffers.Vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.Indices);
  if (buffers.Version != mesh.Version() || buffers.Owner.expired()) {
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.Vertices.size() * sizeof(TMeshVertex)),
                 mesh.Vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Indices.size() * sizeof(uint32_t)),
                 mesh.Indices.data(), GL_STATIC_DRAW);
    buffers.Version = mesh.Version();
    buffers.Count = GLsizei(mesh.Indices.size());
    buffers.Owner = node.Mesh;
  }
  const TMaterial& material = *node.Material;
  bool textured = false;
  if (const TTexture* texture = material.Texture.get();
      texture && texture->Width > 0 && texture->Height > 0 &&
      texture->Pixels.size() >= size_t(texture->Width) * size_t(texture->Height)) {
    auto& entry = gpu.Textures[texture];
    if (!entry.Texture) glGenTextures(1, &entry.Texture);
    glBindTexture(GL_TEXTURE_2D, entry.Texture);
    if (entry.Version != texture->Version || entry.Owner.expired()) {
      // ARGB words are B, G, R, A bytes in memory on a little-endian machine; converted once
      // per version so no BGRA extension is needed.
      const QImage image = QImage(reinterpret_cast<const uchar*>(texture->Pixels.data()),
                                  texture->Width, texture->Height, texture->Width * 4,
                                  QImage::Format_ARGB32)
                               .convertToFormat(QImage::Format_RGBA8888);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->Width, texture->Height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, image.constBits());
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
      entry.Version = texture->Version;
      entry.Owner = material.Texture;
    }
    textured = true;
  }
  glUniformMatrix4fv(gpu.Model, 1, GL_FALSE, item.Model.M.data());
  const QMatrix3x3 normal = Matrix(item.Model).normalMatrix();
  glUniformMatrix3fv(gpu.NormalMatrix, 1, GL_FALSE, normal.constData());
  Uniform(*this, gpu.Ambient, Rgb(material.Ambient));
  Uniform(*this, gpu.Diffuse, Rgb(material.Diffuse));
  Uniform(*this, gpu.Specular, Rgb(material.Specular));
  Uniform(*this, gpu.Emissive, Rgb(material.Emissive));
  glUniform1f(gpu.Shininess, material.Shininess);
  glUniform1f(gpu.Opacity, item.Opacity);
  glUniform1i(gpu.Textured, textured);
  if (node.TwoSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
  }
  const GLsizei stride = GLsizei(sizeof(TMeshVertex));
  glVertexAttribPointer(GLuint(gpu.Position), 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(TMeshVertex, Position)));
  if (gpu.Normal >= 0)
    glVertexAttribPointer(GLuint(gpu.Normal), 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(TMeshVertex, Normal)));
  if (gpu.Uv >= 0)
    glVertexAttribPointer(GLuint(gpu.Uv), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(TMeshVertex, U)));
  glDrawElements(GL_TRIANGLES, buffers.Count, GL_UNSIGNED_INT, nullptr);
  if (textured) glBindTexture(GL_TEXTURE_2D, 0);
}
