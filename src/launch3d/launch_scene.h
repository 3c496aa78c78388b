// The launch show's 3D scene: sky, camera and lights, the launch pad, the rocket and an
// optional payload model, moved every frame from the launch timeline: the rocket climbs and
// pitches over, flames flicker, the service arms swing away, spent stages and boosters fall
// and tumble, the fairing halves open and drop, the payload unfolds and the sky darkens.
#pragma once

#include <memory>
#include <vector>

#include "launch3d/launch_effects.h"
#include "launch3d/launch_sequence.h"
#include "launch3d/launch_site.h"
#include "launch3d/payload_visual.h"
#include "launch3d/rocket_visual.h"
#include "launch3d/scene_graph.h"

class TLaunchScene3D {
 public:
  // Builds into `viewport` (the renderer's scene), or into a scene of its own when none is given.
  explicit TLaunchScene3D(TScene* viewport = nullptr);
  ~TLaunchScene3D();
  TLaunchScene3D(const TLaunchScene3D&) = delete;
  TLaunchScene3D& operator=(const TLaunchScene3D&) = delete;

  void SetEngines(const std::vector<int32_t>& counts);
  void SetSpec(const TRocketVisualSpec& spec);
  // The nozzle model file the next SetSpec reads (by default the "nozzle.obj" asset).
  void SetNozzlePath(std::string path) { FNozzlePath = std::move(path); }
  void SetPayloadKind(TPayloadModelKind kind);
  void ShowPayloadModel(TPayloadModelKind kind);
  void ShowRocketModel();
  void Start();
  void Reset();
  void Update(float delta);
  void JumpTo(float time);
  void UpdateCamera();
  void AutoFrameCamera();
  void AutoFramePayload();
  void SetFinalPitch(float pitch);

  TScene& Viewport() { return *FViewport; }
  const TScene& Viewport() const { return *FViewport; }
  const TLaunchSite& Site() const { return *FSite; }
  const TRocketBuildResult& Rocket() const { return FRocket; }
  const TLaunchSequence& Sequence() const { return FSequence; }
  float CamYaw() const { return FCamYaw; }
  float CamPitch() const { return FCamPitch; }
  float CamDist() const { return FCamDist; }
  float CamOriginY() const { return FCamOriginY; }
  void SetCamYaw(float v) { FCamYaw = v; }
  void SetCamPitch(float v) { FCamPitch = v; }
  void SetCamDist(float v) { FCamDist = v; }
  void SetCamOriginY(float v) { FCamOriginY = v; }
  float FinalPitch() const { return FFinalPitch; }
  bool ForceOpen() const { return FForceOpen; }
  void SetForceOpen(bool v) { FForceOpen = v; }
  float SkyDarkness() const { return FSkyDarkness; }
  // The star field around the camera: hidden in daylight, fading in as the sky darkens.
  const TSceneNode& Stars() const { return *FStars; }
  float StarOpacity() const { return FStars->Visible ? FStarFade : 0; }
  bool FairingDetached() const { return FFairingDetached; }
  float FairingOpen() const { return FFairingOpen; }
  const std::vector<TVec3>& HalfPos() const { return FHalfPos; }
  bool TankDetached() const { return FTankDetached; }
  const std::vector<TVec3>& TankPos() const { return FTankPos; }
  const std::vector<TVec3>& SpentPos() const { return FSpentPos; }
  const std::vector<float>& TankAngle() const { return FTankAngle; }
  float TotalHeight() const { return FRocket.TotalHeight; }
  const TPayloadVisual& Payload() const { return FPayload; }
  TPayloadModelKind PayloadKind() const { return FPayloadKind; }
  bool PayloadOnly() const { return FPayloadOnly; }
  float PayloadDeploy() const { return FPayloadDeploy; }
  TVec3 CameraOffset() const { return {FCamOffX, FCamOffY, FCamOffZ}; }
  // The camera's framing on top of CamOriginY and CamDist: the target moves up the rocket's
  // axis by FrameShift and the distance is CamDist x FrameZoom. It eases toward what is left
  // of the rocket after each separation, and onto the payload once the fairing is gone.
  float FrameShift() const { return FFrameShift; }
  float FrameZoom() const { return FFrameZoom; }
  // Smoke, steam and plumes (written into the viewport's sprites every frame) and the shake
  // added to the camera UpdateCamera places.
  const TLaunchEffects& Effects() const { return FEffects; }
  TVec3 CameraShakeOffset() const { return FShake; }

 private:
  TVec3 RocketToWorld(TVec3 p) const;
  TVec3 RocketVelocity() const;  // (horizontal, vertical, 0)
  void ResetVisuals();
  void ApplyVisuals();
  void Step(float dt);  // staging, fairing and payload deploy after a timeline update
  void Staging(float dt);
  void SeparateStage(size_t i);
  void SeparateBoosters(size_t i);
  void Fairing(float dt);
  void DetachFairing();
  void DeployPayload(float dt);
  void Frame(float dt);
  void FramingGoal(float& shift, float& zoom) const;
  void PlacePayload();
  void RemovePayload();
  void RemoveRocket();
  void Reconfigure();
  void PlaceRocket();
  // What burns and falls now, for the effects.
  TEffectsFrame EffectsFrame();
  void UpdateHaze();

  std::unique_ptr<TScene> FOwnScene;
  TScene* FViewport = nullptr;
  TSceneNode* FCamTarget = nullptr;
  TSceneNode* FStars = nullptr;
  // The stars fade in through their colour, from the sky's toward their own; they stay opaque
  // so that the rocket and its flames hide them.
  std::vector<std::pair<std::shared_ptr<TMaterial>, TColor>> FStarMaterials;
  float FStarFade = 0;
  std::unique_ptr<TLaunchSite> FSite;
  TTexturePtr FBodyTexture, FMetalTexture, FConcreteTexture;
  TRocketBuildResult FRocket;
  TLaunchSequence FSequence;
  std::string FNozzlePath;
  float FCamYaw = 34, FCamPitch = 16, FCamDist = 54, FCamOriginY = 9;
  float FCamOffX = 0, FCamOffY = 0, FCamOffZ = 0;
  float FFrameShift = 0, FFrameZoom = 1;
  bool FForceOpen = false;
  float FSkyDarkness = 0;
  int32_t FLastSep = 0;
  std::vector<uint8_t> FSeparated;
  std::vector<float> FFallVel;
  std::vector<TVec3> FSpentPos;
  std::vector<float> FSpentDrift;
  bool FFairingDetached = false;
  float FFairingOpen = 0;
  std::vector<TVec3> FHalfPos;
  std::vector<float> FHalfVel;
  std::vector<TVec3> FHalfDrift;
  std::vector<float> FHalfSpin;
  std::vector<TSceneNode*> FHalfTilt;
  bool FTankDetached = false;
  std::vector<TVec3> FTankPos;
  std::vector<float> FTankVel;
  std::vector<TVec3> FTankDrift;
  std::vector<float> FTankAngle;
  std::vector<TSceneNode*> FTankTilt;
  float FFinalPitch = 90;
  TPayloadModelKind FPayloadKind = TPayloadModelKind::pmNone;
  TPayloadVisual FPayload;
  bool FPayloadOnly = false;
  float FPayloadDeploy = 0;
  TLaunchEffects FEffects;
  std::vector<TEngineExhaust> FExhaust;  // capacity for every engine, kept
  std::vector<TFallingPart> FFalling;    // capacity for every part that may fall, kept
  std::vector<float> FSepTime;           // per stage: show time it fell away
  TVec3 FShake;
};
