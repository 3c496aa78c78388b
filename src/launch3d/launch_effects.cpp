// Plumes, smoke and steam, and the camera's shake of the launch show.
#include "launch3d/launch_effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "launch3d/scene_sky.h"

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// The air thins to a third of the ground's at this height (scene units; the climb reaches a
// few thousand before the sky is black).
constexpr float AirScale = 900;
// The plume's light on smoke: half its strength this far from the nozzles.
constexpr float SmokeGlowRange = 12;
constexpr float SteamRate = 90;  // particles a second from the flame pit at full thrust
constexpr float TrailSpacing = 2.2f;  // scene units between trail puffs
constexpr float TrailMinRate = 30, WispRate = 14, WispTime = 2.5f;
// The most particles one frame may start (a fast-forward step is half a second).
constexpr float MostPerFrame = 48;
constexpr TColor SteamColour = 0xFFF1F3F5, SmokeColour = 0xFFB9B1A4, TrailColour = 0xFFDAD7D0,
                 WispColour = 0xFFCFCCC6;
constexpr TColor CoreColour = 0xFFFFE08A, TailColour = 0xFFFF6A10, PadGlowColour = 0xFFFFB060;
const TVec3 Wind{1.4f, 0, 0.5f};

// 1 at `since` 0 easing out to 0 at `length`; 0 outside.
float Pulse(float since, float length) {
  if (since < 0 || since >= length) return 0;
  const float k = 1 - since / length;
  return k * k;
}

float Channel(TColor c, int shift) { return float((c >> shift) & 0xFF); }

}  // namespace

float AirDensity(float altitude) {
  return std::exp(-std::max(altitude, 0.0f) / AirScale);
}

TPlumeShape PlumeShapeAt(float altitude, float flame) {
  const float thin = 1 - AirDensity(altitude);
  const float f = std::clamp(flame, 0.0f, 1.0f);
  return {(4 + 9 * thin) * f, 1.3f + 5 * thin, 0.3f + 0.7f * (1 - thin)};
}

TVec3 CameraShake(float time, float distance) {
  // Full ignition comes at 2.1 s, liftoff at 3 s.
  const float amplitude =
      distance * (0.0035f * Pulse(time - 2.1f, 1.4f) + 0.0065f * Pulse(time - 3.0f, 2.4f));
  if (amplitude <= 0) return {};
  return {amplitude * std::sin(time * 47), amplitude * 0.8f * std::sin(time * 59 + 1.3f),
          amplitude * 0.6f * std::sin(time * 41 + 2.4f)};
}

void TLaunchEffects::Reset(uint32_t seed) {
  FSeed = seed;
  FState = seed != 0 ? seed : DefaultSeed;  // the generator never leaves zero
  FParticles.fill({});
  FNext = 0;
  FSteamDue = FTrailDue = FWispDue = 0;
}

float TLaunchEffects::Uniform() {
  // xorshift32: small, fast and the same on every machine.
  FState ^= FState << 13;
  FState ^= FState >> 17;
  FState ^= FState << 5;
  return float(FState >> 8) / float(1u << 24);
}

TParticle& TLaunchEffects::Take() {
  TParticle& p = FParticles[FNext];
  FNext = (FNext + 1) % Budget;
  return p;
}

size_t TLaunchEffects::LiveCount() const {
  return size_t(std::count_if(FParticles.begin(), FParticles.end(),
                              [](const TParticle& p) { return p.Alive(); }));
}

void TLaunchEffects::Update(float dt, const TEffectsFrame& frame) {
  if (dt <= 0) return;
  for (TParticle& p : FParticles) {
    if (!p.Alive()) continue;
    p.Age += dt;
    const bool rolling = p.Kind == TParticleKind::pkSteam || p.Kind == TParticleKind::pkSmoke;
    // The billow slows as it spreads along the ground and rises as it cools; the trail's puffs
    // lose the push of the exhaust and drift with the wind.
    const float drag = std::exp(-(rolling ? 0.8f : 1.6f) * dt);
    p.Velocity = p.Velocity * drag + Wind * ((1 - drag) * 0.6f);
    p.Velocity.Y += (rolling ? 0.45f : 0.15f) * dt;
    p.Position = p.Position + p.Velocity * dt;
    // Nothing sinks into the ground: a billow rolls over it.
    const float floor = 0.3f * p.StartSize;
    if (p.Position.Y < floor) {
      p.Position.Y = floor;
      p.Velocity.Y = std::max(p.Velocity.Y, 0.0f);
    }
  }
  EmitSteam(dt, frame);
  EmitTrail(dt, frame);
  EmitWisps(dt, frame);
}

void TLaunchEffects::EmitSteam(float dt, const TEffectsFrame& frame) {
  // The flame pit gives off steam and smoke while the engines burn close above it.
  const float near = std::clamp(1 - frame.Altitude / 70, 0.0f, 1.0f);
  const float rate = frame.Engines.empty() ? 0 : SteamRate * frame.Flame * near;
  FSteamDue = std::min(FSteamDue + rate * dt, MostPerFrame);
  while (FSteamDue >= 1) {
    FSteamDue -= 1;
    const float a = 2 * Pi * Uniform();
    const float c = std::cos(a), s = std::sin(a);
    const float speed = 6 + 10 * Uniform();
    const bool steam = Uniform() < 0.62f;
    TParticle& p = Take();
    p.Kind = steam ? TParticleKind::pkSteam : TParticleKind::pkSmoke;
    p.Position = {c * 3.2f, 1.4f + Uniform(), s * 3.2f};
    p.Velocity = {c * speed, 0.8f + 1.6f * Uniform(), s * speed};
    p.Age = 0;
    p.Life = 3.5f + 3 * Uniform();
    p.StartSize = 2.6f + Uniform();
    p.EndSize = 7 + 5 * Uniform();
    p.Opacity = steam ? 0.7f : 0.6f;
    p.Color = steam ? SteamColour : SmokeColour;
  }
}

void TLaunchEffects::EmitTrail(float dt, const TEffectsFrame& frame) {
  // Where the air is all but gone the exhaust leaves no smoke to see.
  if (frame.Time <= 3 || frame.Flame < 0.3f || frame.Engines.empty() ||
      AirDensity(frame.Altitude) < 0.03f) {
    FTrailDue = 0;
    return;
  }
  // The engines' middle and size: one trail for a cluster.
  TVec3 centre{}, down{};
  float bowl = 0;
  for (const TEngineExhaust& e : frame.Engines) {
    centre = centre + e.Nozzle;
    down = down + e.Down;
    bowl = std::max(bowl, e.Bowl);
  }
  const float n = float(frame.Engines.size());
  centre = centre * (1 / n);
  down = Normalized(down);
  const float air = AirDensity(frame.Altitude);
  const TPlumeShape plume = PlumeShapeAt(frame.Altitude, frame.Flame);
  // A puff every few units of the climb (at least a steady stream while the rocket is slow),
  // each left where the plume ends.
  const float rate = std::max(TrailMinRate, frame.Speed / TrailSpacing);
  const float previous = FTrailDue;
  FTrailDue = std::min(FTrailDue + rate * dt, MostPerFrame);
  const float due = FTrailDue - previous;
  int32_t k = 0;
  while (FTrailDue >= 1) {
    FTrailDue -= 1;
    // Spread back along the path the rocket flew this frame.
    const float back = due > 0 ? float(k++) / due : 0;
    const TVec3 along = down * (frame.Speed * dt * back);
    const float spread = bowl * (0.6f + plume.Width * 0.4f);
    TParticle& p = Take();
    p.Kind = TParticleKind::pkTrail;
    p.Position = centre + along + down * (plume.Length * bowl * 0.7f) +
                 TVec3{(Uniform() - 0.5f) * spread, (Uniform() - 0.5f) * spread,
                       (Uniform() - 0.5f) * spread};
    p.Velocity = down * (3 + 3 * Uniform()) +
                 TVec3{(Uniform() - 0.5f) * 3, (Uniform() - 0.5f) * 3, (Uniform() - 0.5f) * 3};
    p.Age = 0;
    p.Life = 4.5f + 3 * Uniform();
    p.StartSize = bowl * (2.4f + plume.Width * 0.8f);
    p.EndSize = p.StartSize * (4 + 2 * Uniform());
    // The trail thins with the air.
    p.Opacity = 0.55f * (0.15f + 0.85f * air);
    p.Color = TrailColour;
  }
}

void TLaunchEffects::EmitWisps(float dt, const TEffectsFrame& frame) {
  size_t smoking = 0;
  for (const TFallingPart& part : frame.Falling) smoking += part.Since < WispTime ? 1 : 0;
  if (smoking == 0) {
    FWispDue = 0;
    return;
  }
  FWispDue = std::min(FWispDue + WispRate * float(smoking) * dt, MostPerFrame);
  size_t turn = 0;
  while (FWispDue >= 1) {
    FWispDue -= 1;
    // The parts that still smoke take turns.
    const TFallingPart* part = nullptr;
    while (part == nullptr) {
      const TFallingPart& f = frame.Falling[turn++ % frame.Falling.size()];
      if (f.Since < WispTime) part = &f;
    }
    TParticle& p = Take();
    p.Kind = TParticleKind::pkWisp;
    p.Position = part->Position + TVec3{Uniform() - 0.5f, Uniform() - 0.5f, Uniform() - 0.5f};
    p.Velocity = TVec3{Uniform() - 0.5f, Uniform() - 0.5f, Uniform() - 0.5f} * 2;
    p.Age = 0;
    p.Life = 1.6f + Uniform();
    p.StartSize = 1.5f;
    p.EndSize = 4.5f + 1.5f * Uniform();
    p.Opacity = 0.45f * (1 - part->Since / WispTime);
    p.Color = WispColour;
  }
}

void TLaunchEffects::WriteSprites(const TEffectsFrame& frame, std::vector<TSprite>& sprites) const {
  sprites.clear();
  const float flame = std::clamp(frame.Flame, 0.0f, 1.0f);
  const TPlumeShape plume = PlumeShapeAt(frame.Altitude, flame);
  if (flame > 0.02f) {
    for (const TEngineExhaust& e : frame.Engines) {
      // A bright glow right at the nozzle, then the exhaust widening and reddening behind it.
      sprites.push_back({e.Nozzle + e.Down * (0.3f * e.Bowl), e.Bowl * (1.5f + 0.3f * plume.Width),
                         CoreColour, 0.9f * flame, true});
      constexpr size_t Tail = PlumeSprites - 1;
      for (size_t k = 0; k < Tail; ++k) {
        const float s = (float(k) + 0.5f) / float(Tail);
        sprites.push_back({e.Nozzle + e.Down * (plume.Length * e.Bowl * s),
                           e.Bowl * plume.Width * (0.45f + 0.75f * s),
                           BlendColor(CoreColour, TailColour, std::min(1.0f, s * 1.3f)),
                           flame * (0.25f + 0.55f * plume.Core) * (1 - 0.7f * s), true});
      }
    }
    // The pad lit by the flame below it, fading as the rocket leaves.
    const float pad = std::clamp(1 - frame.Altitude / 45, 0.0f, 1.0f);
    if (pad > 0 && !frame.Engines.empty())
      sprites.push_back({{0, 1, 0}, 10 * flame, PadGlowColour, 0.2f * flame * pad, true});
  }
  const TPointLight* light = frame.Light != nullptr && frame.Light->Enabled ? frame.Light : nullptr;
  // Smoke is lit by the sun, a little less as the sky darkens, and by the plume near it.
  const float sun = 0.8f + 0.2f * (1 - frame.SkyDarkness);
  for (const TParticle& p : FParticles) {
    if (!p.Alive()) continue;
    const float t = p.Age / p.Life;
    const float grow = 1 - (1 - t) * (1 - t);
    float glow = 0;
    if (light) {
      TPointLight wide = *light;
      wide.Range = SmokeGlowRange;
      glow = flame * PointLightReach(wide, Length(p.Position - light->Position));
    }
    TColor colour = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      const float lit = Channel(p.Color, shift) * sun +
                        (light ? Channel(light->Color, shift) * glow * 0.5f : 0.0f);
      colour |= uint32_t(std::min(lit, 255.0f) + 0.5f) << shift;
    }
    const float fadeIn = std::min(1.0f, p.Age / 0.2f);
    sprites.push_back({p.Position, p.StartSize + (p.EndSize - p.StartSize) * grow, colour,
                       p.Opacity * fadeIn * (1 - t) * (1 - 0.4f * t), false});
  }
}
