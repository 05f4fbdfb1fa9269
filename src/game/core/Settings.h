#pragma once
// The settings object: the one behaviour that outlives scene changes. It carries what one scene
// hands to the next (control-mode flags, gamepad mapping, save slot, stage continuation), keeps
// the difficulty and graphics levels in the save store, applies the graphics level, and quits the
// application on Escape.
#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class Settings : public Behaviour {
 public:
  struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
  };

  bool OculusVR = false;
  bool useVR = false;
  bool useController = false;
  bool useVRTouch = false;
  // The keyboard and mouse of test runs in the levels that the standard mode loads (`gloam --mode
  // developer`); no menu sets it and it is not stored.
  bool developerControls = false;
  std::string xAxis;
  std::string yAxis;
  bool xAxisInv = false;
  bool yAxisInv = false;
  // Runtime key codes (Key) of the gamepad's buttons.
  int btnFire1 = 0;
  int btnFire2 = 0;
  int btnUp = 0;
  int btnDown = 0;
  int btnLeft = 0;
  int btnRight = 0;
  bool loadNextStage = false;
  int difficulty = 2;
  int graphics = 2;
  // Thunder, blinking, police, emergency and failing lamps keep their flashes slow and shallow.
  bool reduceFlashing = false;
  int _SavegameSlot = 1;
  int actStage = -1;
  int _Ammunition = 0;
  // The answer of the advertising consent dialogue; stored with the levels.
  bool adConsentAsked = false;
  bool personalisedAds = false;
  // Multipliers of how far the view turns for a mouse movement and for a drag on a touchscreen;
  // stored with the levels.
  float mouseSensitivity = 1;
  float touchSensitivity = 1;
  static Ref<Settings> _SettingsInstance;
  Resolution _InitialResolution;

  void LoadSettings();
  // The stored levels and choices are read once the save store's key is derived, which its worker
  // does while the first menu already draws; until then the defaults stand.
  bool storedSettingsRead() const { return !readPending_; }
  // Reads them now, waiting for the key if need be: before they are shown, changed or saved, and
  // before a level starts.
  void readStoredSettings();
  void SaveSettings();
  void UpdateGraphics();
  // The choice of the surviving settings object; off without one (a level started alone).
  static bool ReduceFlashing();
  // The surviving settings object's sensitivities; 1 without one.
  static float MouseSensitivity();
  static float TouchSensitivity();

 protected:
  void onCreate() override;
  void onFrame() override;
  void onPause(bool paused) override;
  void onQuit() override;

 private:
  bool readPending_ = false;
};

}  // namespace gloam
