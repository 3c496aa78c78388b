// OpenGL drawing of the scene graph: buffers and textures cached by object and version, and
// a small family of shader programs so that each part pays only for the light it shows (on
// software Mesa the fragment shader is nearly the whole cost of a frame).
#include "launch3d/view/scene_gl_widget.h"

#include <QGenericMatrix>
#include <QImage>
#include <QMatrix4x4>
#include <QOpenGLContext>
#include <QTimer>
#include <QVector3D>
#include <algorithm>
#include <cmath>
#include <array>
#include <string>
#include <cstddef>
#include <unordered_map>

#include "launch3d/scene_sky.h"

namespace {
// GLSL 1.20 runs on every desktop context Mesa offers, core profile aside (Qt asks for the
// compatibility default). Attributes sit at fixed places so that every program reads the same
// vertex layout.
enum : GLuint { PositionAttribute = 0, NormalAttribute = 1, UvAttribute = 2 };

const char* VertexShader = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
varying vec3 vWorld;
varying vec3 vNormal;
varying vec2 vUv;
#ifdef BROAD_SPECULAR
uniform vec3 uEye, uToSun, uSunColor, uSpecular;
uniform float uShininess;
varying vec3 vHighlight;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
#ifdef BROAD_SPECULAR
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uEye - vWorld);
  float sun = max(dot(n, uToSun), 0.0);
  vHighlight = sun > 0.0
      ? uSunColor * uSpecular * pow(max(dot(reflect(-uToSun, n), toEye), 0.0), uShininess)
      : vec3(0.0);
#endif
  gl_Position = uViewProjection * world;
}
)";

// Phong per pixel. The variants leave out what a part does not need: the texture, the
// specular highlight (flames), and the face normal worked out from screen derivatives (only
// models read without normals need it). A broad highlight (shininess 10 or less: concrete,
// ground) changes slowly over a face and is worked out at the corners instead. A light that is off has a black
// colour. The engine glow lights diffusely only: its highlight would hardly show beside the
// sun's and costs as much again.
const char* FragmentShader = R"(
varying vec3 vWorld;
varying vec3 vNormal;
varying vec2 vUv;
#ifdef BROAD_SPECULAR
varying vec3 vHighlight;
#endif
uniform vec3 uAmbient, uDiffuse, uSpecular, uEmissive;
uniform float uShininess, uOpacity;
uniform sampler2D uTexture;
uniform vec3 uEye;
uniform vec3 uToSun, uSunColor;
uniform vec3 uPointPos, uPointColor;
uniform float uPointRange;
uniform vec3 uHazeColour;
uniform float uHazeNear, uHazeFar;
void main() {
  vec3 n = vNormal;
#ifdef FACE_NORMALS
  if (dot(n, n) < 1e-8) n = cross(dFdx(vWorld), dFdy(vWorld));
#endif
  n = normalize(n);
  if (!gl_FrontFacing) n = -n;
  vec3 diffuse = uDiffuse;
#ifdef TEXTURED
  diffuse *= texture2D(uTexture, vUv).rgb;
#endif
  float sun = max(dot(n, uToSun), 0.0);
  vec3 toGlow = uPointPos - vWorld;
  float glow = max(dot(n, normalize(toGlow)), 0.0);
  // The glow fades with distance, as PointLightReach gives it.
  if (uPointRange > 0.0) glow /= 1.0 + dot(toGlow, toGlow) / (uPointRange * uPointRange);
  vec3 colour = uAmbient + uEmissive + diffuse * (uSunColor * sun + uPointColor * glow);
#ifdef SPECULAR
  if (sun > 0.0) {
    vec3 toEye = normalize(uEye - vWorld);
    colour += uSunColor * uSpecular * pow(max(dot(reflect(-uToSun, n), toEye), 0.0), uShininess);
  }
#endif
#ifdef BROAD_SPECULAR
  colour += vHighlight;
#endif
  colour = min(colour, vec3(1.0));
  // The haze by depth in front of the camera, as HazeAmount gives it.
  if (uHazeFar > uHazeNear) {
    float t = clamp((1.0 / gl_FragCoord.w - uHazeNear) / (uHazeFar - uHazeNear), 0.0, 1.0);
    colour = mix(colour, uHazeColour, t * (2.0 - t));
  }
  gl_FragColor = vec4(colour, uOpacity);
}
)";

enum : unsigned { Textured = 1, Specular = 2, FaceNormals = 4, BroadSpecular = 8, ProgramKinds = 16 };
constexpr float BroadShininess = 10;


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

struct TSceneGLRenderer::TGpu {
  struct TMeshBuffers {
    uint64_t Version = 0;
    GLuint Vertices = 0, Indices = 0;
    GLsizei Count = 0;
    bool FaceNormals = false;          // some vertex carries no normal
    std::weak_ptr<const TMesh> Owner;  // a freed mesh's address may be reused
  };
  struct TTextureEntry {
    uint64_t Version = 0;
    GLuint Texture = 0;
    std::weak_ptr<const TTexture> Owner;
  };
  struct TProgram {
    GLuint Id = 0;
    uint64_t Frame = 0;  // the frame whose camera and lights it holds
    GLint Model = -1, ViewProjection = -1, NormalMatrix = -1, Ambient = -1, Diffuse = -1,
          Specular = -1, Emissive = -1, Shininess = -1, Opacity = -1, Sampler = -1, Eye = -1,
          ToSun = -1, SunColor = -1, PointPos = -1, PointColor = -1, PointRange = -1,
          HazeColour = -1, HazeNear = -1, HazeFar = -1;
  };
  // The sky's gradient and the sprites have programs of their own.
  struct TPlainProgram {
    GLuint Id = 0;
    GLint ViewProjection = -1, HazeColour = -1, HazeNear = -1, HazeFar = -1, Glow = -1;
  };
  TPlainProgram Sky, Sprites, Lift;
  GLuint SkyBuffer = 0, SpriteBuffer = 0;
  // The picture drawn at a lower resolution (a frame buffer of our own), then scaled up.
  struct TLowered {
    QSize Size;
    GLuint Frame = 0, Colour = 0, Depth = 0;
  } Lowered;
  std::array<TProgram, ProgramKinds> Programs;
  bool Broken = false;  // a program failed to build
  uint64_t Frame = 0;
  std::unordered_map<const TMesh*, TMeshBuffers> Meshes;
  std::unordered_map<const TTexture*, TTextureEntry> Textures;
  // What the last draw left bound, so that runs of alike parts change nothing.
  const TProgram* Current = nullptr;
  const TMaterial* Material = nullptr;
  float Opacity = -1;
  GLuint BoundTexture = 0;
  GLuint BoundVertices = 0;
  int Culling = -1;  // 0 two-sided, 1 culled
  int Hazed = -1;
};

namespace {
GLuint CompileShader(QOpenGLFunctions& gl, GLenum kind, const std::string& source) {
  const GLuint shader = gl.glCreateShader(kind);
  const char* text = source.c_str();
  gl.glShaderSource(shader, 1, &text, nullptr);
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

// Compiles both shaders and links them, the attributes bound to 0, 1, 2 ... in the order given;
// 0 when either shader or the link fails.
GLuint LinkProgram(QOpenGLFunctions& gl, const std::string& vertexSource,
                   const std::string& fragmentSource,
                   std::initializer_list<const char*> attributes) {
  const GLuint vertex = CompileShader(gl, GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = CompileShader(gl, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vertex || !fragment) {
    if (vertex) gl.glDeleteShader(vertex);
    if (fragment) gl.glDeleteShader(fragment);
    return 0;
  }
  const GLuint p = gl.glCreateProgram();
  gl.glAttachShader(p, vertex);
  gl.glAttachShader(p, fragment);
  GLuint at = 0;
  for (const char* name : attributes) gl.glBindAttribLocation(p, at++, name);
  gl.glLinkProgram(p);
  gl.glDeleteShader(vertex);
  gl.glDeleteShader(fragment);
  GLint linked = 0;
  gl.glGetProgramiv(p, GL_LINK_STATUS, &linked);
  if (!linked) {
    gl.glDeleteProgram(p);
    return 0;
  }
  return p;
}

void Uniform(QOpenGLFunctions& gl, GLint at, QVector3D v) { gl.glUniform3f(at, v.x(), v.y(), v.z()); }

bool HasMissingNormal(const TMesh& mesh) {
  for (const TMeshVertex& v : mesh.Vertices)
    if (Dot(v.Normal, v.Normal) < 1e-12f) return true;
  return false;
}
}  // namespace

GLenum DepthFormat() {
  constexpr GLenum Depth24 = 0x81A6;  // GL_DEPTH_COMPONENT24
  const QOpenGLContext* context = QOpenGLContext::currentContext();
  const bool deep = context != nullptr && (!context->isOpenGLES() ||
                                           context->hasExtension("GL_OES_depth24"));
  return deep ? Depth24 : GL_DEPTH_COMPONENT16;
}

TSceneGLRenderer::TSceneGLRenderer() = default;

TSceneGLRenderer::~TSceneGLRenderer() {
  if (!FGpu) return;
  for (auto& [mesh, buffers] : FGpu->Meshes) {
    glDeleteBuffers(1, &buffers.Vertices);
    glDeleteBuffers(1, &buffers.Indices);
  }
  for (auto& [texture, entry] : FGpu->Textures) glDeleteTextures(1, &entry.Texture);
  for (const TGpu::TProgram& program : FGpu->Programs)
    if (program.Id) glDeleteProgram(program.Id);
  for (const TGpu::TPlainProgram* program : {&FGpu->Sky, &FGpu->Sprites, &FGpu->Lift})
    if (program->Id) glDeleteProgram(program->Id);
  for (GLuint buffer : {FGpu->SkyBuffer, FGpu->SpriteBuffer})
    if (buffer) glDeleteBuffers(1, &buffer);
  ReleaseLowered();
}

bool TSceneGLRenderer::Initialise() {
  initializeOpenGLFunctions();
  FGpu = std::make_unique<TGpu>();
  // The variants the pad and rocket use are built now rather than in the show's first frames,
  // where a compile would be a visible stall; a model without normals builds its own later.
  for (unsigned kind : std::initializer_list<unsigned>{0u, Textured, Specular, Textured | Specular,
                                                      BroadSpecular, Textured | BroadSpecular})
    if (!BuildProgram(kind)) return false;
  return BuildSkyAndSprites();
}

TSceneGLWidget::TSceneGLWidget(QWidget* parent) : QOpenGLWidget(parent) {}

TSceneGLWidget::~TSceneGLWidget() {
  if (FRenderer && context() && context()->isValid()) {
    makeCurrent();
    FRenderer.reset();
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
  FRenderer = std::make_unique<TSceneGLRenderer>();
  if (!FRenderer->Initialise()) return Fail();
  FReady = true;
}

void TSceneGLWidget::paintGL() {
  if (!FReady || !FScene) return;
  ++FFramesDrawn;
  const qreal ratio = devicePixelRatioF();
  const QSize device(std::max(1, int(std::lround(width() * ratio))),
                     std::max(1, int(std::lround(height() * ratio))));
  FRenderer->Paint(*FScene, device, defaultFramebufferObject());
  if (FRenderer->Failed()) Fail();
}

// Builds one variant of the program; false when the driver refuses it.
bool TSceneGLRenderer::BuildProgram(unsigned kind) {
  TGpu::TProgram& program = FGpu->Programs[kind];
  std::string defines = "#version 120\n";
  if (kind & Textured) defines += "#define TEXTURED\n";
  if (kind & Specular) defines += "#define SPECULAR\n";
  if (kind & FaceNormals) defines += "#define FACE_NORMALS\n";
  if (kind & BroadSpecular) defines += "#define BROAD_SPECULAR\n";
  // In the order of PositionAttribute, NormalAttribute and UvAttribute.
  const GLuint p = LinkProgram(*this, defines + VertexShader, defines + FragmentShader,
                               {"aPosition", "aNormal", "aUv"});
  if (!p) return false;
  program.Id = p;
  program.Model = glGetUniformLocation(p, "uModel");
  program.ViewProjection = glGetUniformLocation(p, "uViewProjection");
  program.NormalMatrix = glGetUniformLocation(p, "uNormalMatrix");
  program.Ambient = glGetUniformLocation(p, "uAmbient");
  program.Diffuse = glGetUniformLocation(p, "uDiffuse");
  program.Specular = glGetUniformLocation(p, "uSpecular");
  program.Emissive = glGetUniformLocation(p, "uEmissive");
  program.Shininess = glGetUniformLocation(p, "uShininess");
  program.Opacity = glGetUniformLocation(p, "uOpacity");
  program.Sampler = glGetUniformLocation(p, "uTexture");
  program.Eye = glGetUniformLocation(p, "uEye");
  program.ToSun = glGetUniformLocation(p, "uToSun");
  program.SunColor = glGetUniformLocation(p, "uSunColor");
  program.PointPos = glGetUniformLocation(p, "uPointPos");
  program.PointColor = glGetUniformLocation(p, "uPointColor");
  program.PointRange = glGetUniformLocation(p, "uPointRange");
  program.HazeColour = glGetUniformLocation(p, "uHazeColour");
  program.HazeNear = glGetUniformLocation(p, "uHazeNear");
  program.HazeFar = glGetUniformLocation(p, "uHazeFar");
  return true;
}

QSize TSceneGLRenderer::InternalSize(QSize device) {
  const double pixels = double(device.width()) * double(device.height());
  if (pixels <= PixelBudget) return device;
  const double scale = std::sqrt(PixelBudget / pixels);
  // Exactly half each way where the budget affords hardly more (a window at twice the scale):
  // the picture then doubles back by a fixed, cheap filter.
  if (scale < 0.51 && device.width() % 2 == 0 && device.height() % 2 == 0 &&
      pixels / 4 <= PixelBudget)
    return device / 2;
  return {std::max(1, int(device.width() * scale)), std::max(1, int(device.height() * scale))};
}

void TSceneGLRenderer::Paint(const TScene& scene, QSize device, GLuint target) {
  FTarget = target;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  const QSize internal = InternalSize(device);
  if (internal == device || !PrepareLowered(internal)) {
    ReleaseLowered();
    DrawScene(scene, device.width(), device.height());
    return;
  }
  TGpu& gpu = *FGpu;
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.Lowered.Frame);
  DrawScene(scene, internal.width(), internal.height());
  // Scaled up smoothly onto the target picture.
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, device.width(), device.height());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(gpu.Lift.Id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gpu.Lowered.Colour);
  const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, gpu.SkyBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof quad), quad, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisableVertexAttribArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
}

bool TSceneGLRenderer::PrepareLowered(QSize size) {
  TGpu::TLowered& lowered = FGpu->Lowered;
  if (lowered.Frame && lowered.Size == size) return true;
  ReleaseLowered();
  glGenTextures(1, &lowered.Colour);
  glBindTexture(GL_TEXTURE_2D, lowered.Colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &lowered.Depth);
  glBindRenderbuffer(GL_RENDERBUFFER, lowered.Depth);
  glRenderbufferStorage(GL_RENDERBUFFER, DepthFormat(), size.width(), size.height());
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &lowered.Frame);
  glBindFramebuffer(GL_FRAMEBUFFER, lowered.Frame);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, lowered.Colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, lowered.Depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, FTarget);
  lowered.Size = size;
  if (!complete) ReleaseLowered();
  return complete;
}

void TSceneGLRenderer::ReleaseLowered() {
  if (!FGpu) return;
  TGpu::TLowered& lowered = FGpu->Lowered;
  if (lowered.Frame) glDeleteFramebuffers(1, &lowered.Frame);
  if (lowered.Colour) glDeleteTextures(1, &lowered.Colour);
  if (lowered.Depth) glDeleteRenderbuffers(1, &lowered.Depth);
  lowered = {};
}

void TSceneGLRenderer::DrawScene(const TScene& scene, int width, int height) {
  FViewWidth = width;
  FViewHeight = height;
  glViewport(0, 0, width, height);
  const QVector3D sky = Rgb(scene.Haze.SkyBand > 0 ? scene.Haze.Horizon : scene.Background);
  glClearColor(sky.x(), sky.y(), sky.z(), 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawSky(scene, width, height);
  glEnable(GL_DEPTH_TEST);
  TGpu& gpu = *FGpu;
  ++gpu.Frame;
  gpu.Current = nullptr;
  gpu.Material = nullptr;
  gpu.Opacity = -1;
  gpu.BoundTexture = 0;
  gpu.BoundVertices = 0;
  gpu.Culling = -1;
  gpu.Hazed = -1;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glEnableVertexAttribArray(PositionAttribute);
  glEnableVertexAttribArray(NormalAttribute);
  glEnableVertexAttribArray(UvAttribute);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  CollectDrawList(scene, FItems);
  // Opaque parts near to far, so that the depth test spares the shading of whatever they hide
  // (the ground behind the rocket); the flames stay far to near after them.
  const auto firstTransparent =
      std::find_if(FItems.begin(), FItems.end(), [](const TDrawItem& d) { return d.Opacity < 1; });
  std::sort(FItems.begin(), firstTransparent,
            [](const TDrawItem& a, const TDrawItem& b) { return a.ViewDepth < b.ViewDepth; });
  bool blending = false;
  for (const TDrawItem& item : FItems) {
    if (item.Opacity < 1 && !blending) {
      // Flames: blended over what is drawn, without hiding one another.
      blending = true;
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
    }
    DrawItem(scene, item);
    if (FFailed) break;
  }
  if (!FFailed) DrawSprites(scene, width, height);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisableVertexAttribArray(PositionAttribute);
  glDisableVertexAttribArray(NormalAttribute);
  glDisableVertexAttribArray(UvAttribute);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glUseProgram(0);
}

void TSceneGLRenderer::UseProgram(const TScene& scene, unsigned kind) {
  TGpu& gpu = *FGpu;
  TGpu::TProgram& program = gpu.Programs[kind];
  if (!program.Id && !gpu.Broken && !BuildProgram(kind)) {
    gpu.Broken = true;
    FFailed = true;
    return;
  }
  if (gpu.Current == &program) return;
  gpu.Current = &program;
  gpu.Material = nullptr;
  gpu.Opacity = -1;
  gpu.Hazed = -1;
  glUseProgram(program.Id);
  if (program.Frame == gpu.Frame) return;
  // First use in this frame: the camera and the lights.
  program.Frame = gpu.Frame;
  const TCamera& camera = scene.Camera;
  const int w = std::max(1, FViewWidth), h = std::max(1, FViewHeight);
  const TMat4 viewProjection = camera.ProjectionMatrix(float(w) / float(h)) * camera.ViewMatrix();
  glUniformMatrix4fv(program.ViewProjection, 1, GL_FALSE, viewProjection.M.data());
  Uniform(*this, program.Eye, Vec(camera.Position));
  Uniform(*this, program.ToSun, Vec(Normalized(scene.Light.Direction * -1.0f)));
  Uniform(*this, program.SunColor, scene.Light.Enabled ? Rgb(scene.Light.Color) : QVector3D());
  Uniform(*this, program.PointPos, Vec(scene.PointLight.Position));
  Uniform(*this, program.PointColor,
          scene.PointLight.Enabled ? Rgb(scene.PointLight.Color) : QVector3D());
  glUniform1f(program.PointRange, scene.PointLight.Range);
  glUniform1i(program.Sampler, 0);
  Uniform(*this, program.HazeColour, Rgb(scene.Haze.Horizon));
  glUniform1f(program.HazeNear, scene.Haze.Near);
}

void TSceneGLRenderer::DrawItem(const TScene& scene, const TDrawItem& item) {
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
  if (buffers.Version != mesh.Version() || buffers.Owner.expired()) {
    glBindBuffer(GL_ARRAY_BUFFER, buffers.Vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.Indices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.Vertices.size() * sizeof(TMeshVertex)),
                 mesh.Vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Indices.size() * sizeof(uint32_t)),
                 mesh.Indices.data(), GL_STATIC_DRAW);
    buffers.Version = mesh.Version();
    buffers.Count = GLsizei(mesh.Indices.size());
    buffers.FaceNormals = HasMissingNormal(mesh);
    buffers.Owner = node.Mesh;
    gpu.BoundVertices = 0;  // rebind below
  }
  const TMaterial& material = *node.Material;
  GLuint textureId = 0;
  if (const TTexture* texture = material.Texture.get();
      texture && texture->Width > 0 && texture->Height > 0 &&
      texture->Pixels.size() >= size_t(texture->Width) * size_t(texture->Height)) {
    auto& entry = gpu.Textures[texture];
    if (!entry.Texture) glGenTextures(1, &entry.Texture);
    if (entry.Version != texture->Version || entry.Owner.expired()) {
      glBindTexture(GL_TEXTURE_2D, entry.Texture);
      gpu.BoundTexture = entry.Texture;
      // ARGB words are B, G, R, A bytes in memory on a little-endian machine; converted once
      // per version so no BGRA extension is needed.
      const QImage image = QImage(reinterpret_cast<const uchar*>(texture->Pixels.data()),
                                  texture->Width, texture->Height, texture->Width * 4,
                                  QImage::Format_ARGB32)
                               .convertToFormat(QImage::Format_RGBA8888);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->Width, texture->Height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, image.constBits());
      glGenerateMipmap(GL_TEXTURE_2D);
      // One mipmap level per pixel rather than a blend of two: the same look at a distance,
      // at a fraction of the cost on software Mesa.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
      entry.Version = texture->Version;
      entry.Owner = material.Texture;
    }
    textureId = entry.Texture;
  }
  const bool shiny = (material.Specular & 0xFFFFFFu) != 0 && material.Shininess > 0;
  // A model without normals has no corners to light: its highlight stays per pixel.
  const bool broad = shiny && material.Shininess <= BroadShininess && !buffers.FaceNormals;
  const unsigned kind = (textureId ? Textured : 0u) | (shiny && !broad ? Specular : 0u) |
                        (broad ? BroadSpecular : 0u) | (buffers.FaceNormals ? FaceNormals : 0u);
  UseProgram(scene, kind);
  if (FFailed) return;
  const TGpu::TProgram& program = *gpu.Current;
  if (textureId != 0 && gpu.BoundTexture != textureId) {
    glBindTexture(GL_TEXTURE_2D, textureId);
    gpu.BoundTexture = textureId;
  }
  glUniformMatrix4fv(program.Model, 1, GL_FALSE, item.Model.M.data());
  const QMatrix3x3 normal = Matrix(item.Model).normalMatrix();
  glUniformMatrix3fv(program.NormalMatrix, 1, GL_FALSE, normal.constData());
  if (gpu.Material != &material) {
    gpu.Material = &material;
    Uniform(*this, program.Ambient, Rgb(material.Ambient));
    Uniform(*this, program.Diffuse, Rgb(material.Diffuse));
    Uniform(*this, program.Specular, Rgb(material.Specular));
    Uniform(*this, program.Emissive, Rgb(material.Emissive));
    glUniform1f(program.Shininess, material.Shininess);
  }
  if (gpu.Opacity != item.Opacity) {
    gpu.Opacity = item.Opacity;
    glUniform1f(program.Opacity, item.Opacity);
  }
  const int hazed = node.Hazed ? 1 : 0;
  if (gpu.Hazed != hazed) {
    gpu.Hazed = hazed;
    glUniform1f(program.HazeFar, hazed ? scene.Haze.Far : 0.0f);
  }
  const int culling = node.TwoSided ? 0 : 1;
  if (gpu.Culling != culling) {
    gpu.Culling = culling;
    if (culling)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
  }
  if (gpu.BoundVertices != buffers.Vertices) {
    gpu.BoundVertices = buffers.Vertices;
    glBindBuffer(GL_ARRAY_BUFFER, buffers.Vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.Indices);
    const GLsizei stride = GLsizei(sizeof(TMeshVertex));
    glVertexAttribPointer(PositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(TMeshVertex, Position)));
    glVertexAttribPointer(NormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(TMeshVertex, Normal)));
    glVertexAttribPointer(UvAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(TMeshVertex, U)));
  }
  glDrawElements(GL_TRIANGLES, buffers.Count, GL_UNSIGNED_INT, nullptr);
}

namespace {
// The sky: rows of colour straight onto the screen, behind everything.
const char* SkyVertexShader = R"(
attribute vec2 aPosition;
attribute vec3 aColour;
varying vec3 vColour;
void main() {
  vColour = aColour;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";
const char* SkyFragmentShader = R"(
varying vec3 vColour;
void main() { gl_FragColor = vec4(vColour, 1.0); }
)";
// The lowered picture stretched over the whole screen, blended between its pixels.
const char* LiftVertexShader = R"(
attribute vec2 aPosition;
varying vec2 vUv;
void main() {
  vUv = aPosition * 0.5 + 0.5;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";
const char* LiftFragmentShader = R"(
varying vec2 vUv;
uniform sampler2D uPicture;
void main() { gl_FragColor = vec4(texture2D(uPicture, vUv).rgb, 1.0); }
)";
// Sprites: squares facing the camera, densest in the middle and gone at the rim; a glow adds
// its light and fades in the haze, smoke takes the haze's colour.
const char* SpriteVertexShader = R"(
attribute vec3 aPosition;
attribute vec2 aCorner;
attribute vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uHazeColour;
uniform float uHazeNear, uHazeFar, uGlow;
varying vec2 vCorner;
varying vec4 vColour;
void main() {
  vCorner = aCorner;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  // A sprite is small beside the haze's depth: its corners stand for all of it.
  vColour = aColour;
  if (uHazeFar > uHazeNear) {
    float t = clamp((gl_Position.w - uHazeNear) / (uHazeFar - uHazeNear), 0.0, 1.0);
    float h = t * (2.0 - t);
    if (uGlow > 0.5) vColour.a *= 1.0 - h; else vColour.rgb = mix(aColour.rgb, uHazeColour, h);
  }
}
)";
const char* SpriteFragmentShader = R"(
varying vec2 vCorner;
varying vec4 vColour;
void main() {
  float k = max(1.0 - dot(vCorner, vCorner), 0.0);
  gl_FragColor = vec4(vColour.rgb, vColour.a * k * k);
}
)";
constexpr int SkyRows = 48;
constexpr size_t SpriteFloats = 9;  // position 3, corner 2, colour 4
// Fainter sprites are left out: they would cost their pixels and hardly show.
constexpr float MinSpriteOpacity = 0.015f;
}  // namespace

bool TSceneGLRenderer::BuildSkyAndSprites() {
  auto build = [this](TGpu::TPlainProgram& program, const char* vertexSource,
                      const char* fragmentSource, std::initializer_list<const char*> attributes) {
    const std::string version = "#version 120\n";
    const GLuint p = LinkProgram(*this, version + vertexSource, version + fragmentSource, attributes);
    if (!p) return false;
    program.Id = p;
    program.ViewProjection = glGetUniformLocation(p, "uViewProjection");
    program.HazeColour = glGetUniformLocation(p, "uHazeColour");
    program.HazeNear = glGetUniformLocation(p, "uHazeNear");
    program.HazeFar = glGetUniformLocation(p, "uHazeFar");
    program.Glow = glGetUniformLocation(p, "uGlow");
    return true;
  };
  TGpu& gpu = *FGpu;
  if (!build(gpu.Sky, SkyVertexShader, SkyFragmentShader, {"aPosition", "aColour"}) ||
      !build(gpu.Sprites, SpriteVertexShader, SpriteFragmentShader,
             {"aPosition", "aCorner", "aColour"}) ||
      !build(gpu.Lift, LiftVertexShader, LiftFragmentShader, {"aPosition"}))
    return false;
  glUseProgram(gpu.Lift.Id);
  glUniform1i(glGetUniformLocation(gpu.Lift.Id, "uPicture"), 0);
  glUseProgram(0);
  glGenBuffers(1, &gpu.SkyBuffer);
  glGenBuffers(1, &gpu.SpriteBuffer);
  return true;
}

void TSceneGLRenderer::DrawSky(const TScene& scene, int width, int height) {
  if (scene.Haze.SkyBand <= 0) return;  // the clear colour is the whole sky
  // Below the horizon the sky is the horizon's colour, which the picture is cleared to: only the
  // rows above it need a gradient.
  const TCamera& camera = scene.Camera;
  const TVec3 forward = Normalized(camera.Target - camera.Position);
  const TVec3 up = Cross(Normalized(Cross(forward, camera.Up)), forward);
  const float half = std::tan(DegToRad(camera.AngleOfView) / 2);
  const float horizon = std::fabs(up.Y) > 1e-6f
                            ? std::clamp((1 + forward.Y / (up.Y * half)) / 2, 0.0f, 1.0f)
                            : 1.0f;
  if (horizon <= 0) return;
  TGpu& gpu = *FGpu;
  const float aspect = float(width) / float(std::max(height, 1));
  std::array<float, (SkyRows + 1) * 2 * 5> strip;
  for (int row = 0; row <= SkyRows; ++row) {
    const float v = horizon * float(row) / SkyRows;
    const QVector3D colour = Rgb(SkyRowColour(scene, aspect, v));
    for (int side = 0; side < 2; ++side) {
      float* out = strip.data() + (row * 2 + side) * 5;
      out[0] = side == 0 ? -1.0f : 1.0f;
      out[1] = 1 - 2 * v;
      out[2] = colour.x();
      out[3] = colour.y();
      out[4] = colour.z();
    }
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glUseProgram(gpu.Sky.Id);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.SkyBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof strip), strip.data(), GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glDrawArrays(GL_TRIANGLE_STRIP, 0, (SkyRows + 1) * 2);
  glDisableVertexAttribArray(0);
  glDisableVertexAttribArray(1);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
}

void TSceneGLRenderer::DrawSprites(const TScene& scene, int width, int height) {
  if (scene.Sprites.empty()) return;
  TGpu& gpu = *FGpu;
  const TCamera& camera = scene.Camera;
  const TMat4 view = camera.ViewMatrix();
  const TMat4 viewProjection =
      camera.ProjectionMatrix(float(width) / float(std::max(height, 1))) * view;
  // The camera's right and up in the world: the view matrix's first two rows.
  const TVec3 right{view.At(0, 0), view.At(0, 1), view.At(0, 2)};
  const TVec3 up{view.At(1, 0), view.At(1, 1), view.At(1, 2)};
  // Smoke far to near, then the glows (adding light, in any order).
  FSpriteOrder.clear();
  for (uint32_t i = 0; i < scene.Sprites.size(); ++i) {
    const TSprite& sprite = scene.Sprites[i];
    const float depth = -view.TransformPoint(sprite.Position).Z;
    if (depth > camera.NearZ && sprite.Opacity > MinSpriteOpacity)
      FSpriteOrder.push_back({sprite.Glow ? -1e30f : depth, i});
  }
  std::sort(FSpriteOrder.begin(), FSpriteOrder.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  FSpriteVertices.clear();
  size_t smoke = 0;
  for (const auto& [depth, index] : FSpriteOrder) {
    const TSprite& sprite = scene.Sprites[index];
    if (!sprite.Glow) ++smoke;
    const float half = sprite.Size / 2;
    const QVector3D colour = Rgb(sprite.Color);
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      const TVec3 p = sprite.Position + right * (c[0] * half) + up * (c[1] * half);
      for (float value : {p.X, p.Y, p.Z, c[0], c[1], colour.x(), colour.y(), colour.z(),
                          std::clamp(sprite.Opacity, 0.0f, 1.0f)})
        FSpriteVertices.push_back(value);
    }
  }
  if (FSpriteVertices.empty()) return;
  glUseProgram(gpu.Sprites.Id);
  gpu.Current = nullptr;  // the scene's programs set their state again when next used
  glUniformMatrix4fv(gpu.Sprites.ViewProjection, 1, GL_FALSE, viewProjection.M.data());
  Uniform(*this, gpu.Sprites.HazeColour, Rgb(scene.Haze.Horizon));
  glUniform1f(gpu.Sprites.HazeNear, scene.Haze.Near);
  glUniform1f(gpu.Sprites.HazeFar, scene.Haze.Far);
  glDisable(GL_CULL_FACE);
  gpu.Culling = -1;
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.SpriteBuffer);
  gpu.BoundVertices = 0;
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(FSpriteVertices.size() * sizeof(float)),
               FSpriteVertices.data(), GL_STREAM_DRAW);
  const GLsizei stride = GLsizei(SpriteFloats * sizeof(float));
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(5 * sizeof(float)));
  const auto total = GLsizei(FSpriteOrder.size());
  // The picture's own alpha stays opaque: the window composes it over what lies beneath.
  if (smoke > 0) {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUniform1f(gpu.Sprites.Glow, 0);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(smoke * 6));
  }
  if (total > GLsizei(smoke)) {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    glUniform1f(gpu.Sprites.Glow, 1);
    glDrawArrays(GL_TRIANGLES, GLsizei(smoke * 6), (total - GLsizei(smoke)) * 6);
  }
}
