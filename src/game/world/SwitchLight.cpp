/*
 * Toggles a lamp's light, its emissive glow and the room's reflection probe from one flag, isOn.
 * onStart finds the light and renderer and checks that light and probe can change at run time.
 * SwitchThisLight then flips the state, and SetGlow colours the lamp and renders the probe. The
 * flag is taken as authored and not compared with the light, so the two must agree in the scene.
 */
#include "game/world/SwitchLight.h"

#include "runtime/audio/audio.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/render/light.h"
#include "runtime/render/material.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/reflection_probe.h"

namespace gloam {

// Every check runs and logs; any failure removes the switch at the end of the frame.
void SwitchLight::onStart() {
  bool usable = true;
  light_ = lamp ? lamp->getComponentInChildren<Light>() : nullptr;
  if (!light_) {
    Log::write("No light component found nested for this house lamp. Continuing without this lightswitch..");
    usable = false;
  } else if (light_->baked) {
    Log::write("This light has already been baked into lightmap. Realtime light switching won't work on this "
               "instance. If this is intentional, ignore this message");
    usable = false;
  }
  if (!roomReflectionProbe) {
    Log::write("No reflection probe has been assigned for this lightswitch! This lightswitch won't function..");
    usable = false;
  } else if (!roomReflectionProbe->isRealtime()) {
    Log::write("This reflection probe is set to baked and lightswitch won't work in this room. If this is "
               "intentional (for example a baked scene), ignore this message, everything is good!");
    usable = false;
  }
  // Optional, unlike the light: a lamp without a mesh renderer still switches, just without a
  // glow.
  if (lamp) renderer_ = lamp->getComponent<MeshRenderer>();
  if (!usable) destroy(this);
}

void SwitchLight::SwitchThisLight() {
  if (!light_) return;
  const Vector3 at = object()->position();
  if (isOn) {
    light_->setEnabled(false);
    if (lightOff) Audio::playClipAtPoint(lightOff, at);
    // Comes after the light is disabled, because SetGlow also renders the probe, which has to see
    // the dark room.
    SetGlow(0.00001f);
    isOn = false;
  } else {
    light_->setEnabled(true);
    // Set at each switch-on, so an intensity authored on the light lasts only until then.
    light_->intensity = intensityFor(GI_Strength);
    if (lightOn) Audio::playClipAtPoint(lightOn, at);
    SetGlow(GI_Strength);
    isOn = true;
  }
  // Quick switching leaves several refreshes pending; each one renders the room as it is by then.
  startSequence(RefreshReflections());
}

// Upper bounds are inclusive: 2 gives 0.4, 2.5 gives 1, the default 6 gives 1.5 and 7 gives 1.7.
float SwitchLight::intensityFor(float strength) {
  if (strength <= 2) return 0.4f;
  if (strength <= 4) return 1;
  if (strength <= 6) return 1.5f;
  return 1.7f;
}

void SwitchLight::SetGlow(float strength) {
  const Color glow = Color(strength, strength, strength).toGamma();
  if (renderer_) {
    renderer_->material().setColor("_EmissionColor", glow);
    renderer_->setEmissiveLight(glow);
  }
  if (roomReflectionProbe) roomReflectionProbe->render();
}

// The probe is drawn again once the light has settled into the room.
Sequence SwitchLight::RefreshReflections() {
  co_await seconds(0.5f);
  if (roomReflectionProbe) roomReflectionProbe->render();
}

GLOAM_REGISTER(SwitchLight) {
  type.base<Behaviour>()
      .field("lamp", &SwitchLight::lamp)
      .field("roomReflectionProbe", &SwitchLight::roomReflectionProbe)
      .field("lightOn", &SwitchLight::lightOn)
      .field("lightOff", &SwitchLight::lightOff)
      .field("GI_Strength", &SwitchLight::GI_Strength)
      .field("isOn", &SwitchLight::isOn)
      .method("SwitchThisLight", &SwitchLight::SwitchThisLight);
}

}  // namespace gloam
