// What makes the launch show alive beside its models: exhaust plumes that lengthen, widen and
// fade as the air thins, smoke and steam (a particle system of our own with a fixed budget,
// moved and aged frame by frame, the same for the same seed: it never draws from the game's
// random source) and the camera's shake at ignition and liftoff. The scene feeds it what burns
// and falls each frame; it writes the sprites the renderers draw.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "launch3d/scene_graph.h"

// How much air is left at a height above the pad: 1 on the ground, toward 0 high up.
float AirDensity(float altitude);

// An engine's exhaust at a height, in sizes of its nozzle: how long and how wide the plume is
// and how bright and tight its core (1 on the ground, fainter and broader as the air thins).
struct TPlumeShape {
  float Length = 0;
  float Width = 0;
  float Core = 0;
};
TPlumeShape PlumeShapeAt(float altitude, float flame);

// The shake added to the camera at a show time, for a camera `distance` units from its target:
// a jolt at full ignition and a longer rumble at liftoff, each easing out; nothing otherwise.
TVec3 CameraShake(float time, float distance);

enum class TParticleKind : uint8_t { pkSteam, pkSmoke, pkTrail, pkWisp };

struct TParticle {
  TVec3 Position;
  TVec3 Velocity;
  float Age = 0;
  float Life = 0;  // seconds; the particle is gone once Age reaches Life
  float StartSize = 0, EndSize = 0;
  float Opacity = 0;  // at its densest
  TColor Color = 0;
  TParticleKind Kind = TParticleKind::pkSteam;
  bool Alive() const { return Age < Life; }
};

// A burning engine this frame: the middle of its nozzle exit (world), the unit direction its
// exhaust leaves in, and the nozzle's size.
struct TEngineExhaust {
  TVec3 Nozzle;
  TVec3 Down;
  float Bowl = 1;
};

// A part falling away (a spent stage, a booster) and the seconds since it left the rocket.
struct TFallingPart {
  TVec3 Position;
  float Since = 0;
};

// What the show is at this frame.
struct TEffectsFrame {
  float Time = 0;      // show time
  float Flame = 0;     // 0..1, flicker included
  float Altitude = 0;  // the rocket's height above the pad
  float Speed = 0;
  std::span<const TEngineExhaust> Engines;
  std::span<const TFallingPart> Falling;
  const TPointLight* Light = nullptr;  // the plume's light, when the scene has one
  float SkyDarkness = 0;
};

class TLaunchEffects {
 public:
  static constexpr size_t Budget = 640;
  static constexpr uint32_t DefaultSeed = 0x5EA1A7u;
  // Plume sprites per burning engine: a glow at the nozzle and the exhaust behind it.
  static constexpr size_t PlumeSprites = 6;

  explicit TLaunchEffects(uint32_t seed = DefaultSeed) { Reset(seed); }

  // No particles, the generator back at `seed`.
  void Reset(uint32_t seed);
  void Reset() { Reset(FSeed); }
  // Ages and moves every particle by dt seconds, then emits what the frame gives off.
  void Update(float dt, const TEffectsFrame& frame);
  // Rewrites `sprites` (within its capacity, when it has room): the plumes of the frame's
  // engines and the pad's glow, then every live particle, lit by the plume's light.
  void WriteSprites(const TEffectsFrame& frame, std::vector<TSprite>& sprites) const;

  const std::array<TParticle, Budget>& Particles() const { return FParticles; }
  size_t LiveCount() const;
  // The sprites WriteSprites may write for a rocket with this many engines burning at once.
  static size_t SpriteCapacity(size_t engines) { return Budget + engines * PlumeSprites + 1; }

 private:
  float Uniform();  // 0 .. 1
  TParticle& Take();
  void EmitSteam(float dt, const TEffectsFrame& frame);
  void EmitTrail(float dt, const TEffectsFrame& frame);
  void EmitWisps(float dt, const TEffectsFrame& frame);

  // A ring: a new particle takes the place of the oldest one, so the budget always holds.
  std::array<TParticle, Budget> FParticles{};
  size_t FNext = 0;
  uint32_t FSeed = DefaultSeed, FState = DefaultSeed;
  // Fractions of a particle carried from frame to frame, so that emission does not depend on
  // how the time is cut into frames.
  float FSteamDue = 0, FTrailDue = 0, FWispDue = 0;
};
