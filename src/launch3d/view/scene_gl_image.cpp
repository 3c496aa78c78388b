// Offscreen OpenGL drawing of the launch scene into a picture.
#include "launch3d/view/scene_gl_image.h"

#include "launch3d/view/scene_gl_widget.h"

// Each early return leaves FReady false, which the owner finds out through Ready.
TSceneGLImage::TSceneGLImage() {
  if (!FContext.create()) return;
  FSurface.setFormat(FContext.format());
  FSurface.create();
  if (!FSurface.isValid() || !FContext.makeCurrent(&FSurface)) return;
  initializeOpenGLFunctions();
  FRenderer = std::make_unique<TSceneGLRenderer>();
  FReady = FRenderer->Initialise();
  FContext.doneCurrent();
}

// OpenGL objects can only be deleted with their context current, so the renderer and the target go
// here, before the members are destroyed.
TSceneGLImage::~TSceneGLImage() {
  if (!FContext.isValid() || !FContext.makeCurrent(&FSurface)) return;
  FRenderer.reset();
  ReleaseTarget();
  FContext.doneCurrent();
}

bool TSceneGLImage::Ready() const { return FReady && FRenderer && !FRenderer->Failed(); }

void TSceneGLImage::ReleaseTarget() {
  if (FFrame) glDeleteFramebuffers(1, &FFrame);
  if (FColour) glDeleteRenderbuffers(1, &FColour);
  if (FDepth) glDeleteRenderbuffers(1, &FDepth);
  FFrame = FColour = FDepth = 0;
  // A default QSize is invalid and equals no size Render accepts, so the next Render builds a new
  // target.
  FSize = {};
}

// Any failure, an empty size included, clears FReady for good, as only the constructor sets it.
// The picture returned then is not a new one, so callers must check Ready after the call.
const QImage& TSceneGLImage::Render(const TScene& scene, QSize size) {
  if (!Ready() || size.isEmpty() || !FContext.makeCurrent(&FSurface)) {
    FReady = false;
    return FPicture;
  }
  if (FSize != size) {
    ReleaseTarget();
    glGenRenderbuffers(1, &FColour);
    glBindRenderbuffer(GL_RENDERBUFFER, FColour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width(), size.height());
    glGenRenderbuffers(1, &FDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, FDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, DepthFormat(), size.width(), size.height());
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &FFrame);
    glBindFramebuffer(GL_FRAMEBUFFER, FFrame);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, FColour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, FDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      ReleaseTarget();
      FReady = false;
      FContext.doneCurrent();
      return FPicture;
    }
    // Recorded only once the frame buffer is complete; later calls with this size reuse the target
    // and the picture.
    FSize = size;
    // Read in the frame buffer's own byte order, which Mesa copies without converting.
    FPicture = QImage(size, QImage::Format_RGBX8888);
  }
  FRenderer->Paint(scene, size, FFrame);
  glBindFramebuffer(GL_FRAMEBUFFER, FFrame);
  // Four bytes per pixel leave no padding between the rows, so the tightly packed read fits
  // QImage's lines.
  glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, FPicture.bits());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  FContext.doneCurrent();
  return FPicture;
}
