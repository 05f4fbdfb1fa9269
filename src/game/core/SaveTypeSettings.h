#pragma once
// The stored part of the settings: the difficulty and graphics levels, the reduce-flashing choice
// and the view-turning sensitivities outlive a run. A record written before a field existed loads with that field's default.
namespace gloam {

struct SaveTypeSettings {
  int _Difficulty = 2;
  int _Graphics = 2;
  bool _AdConsentAsked = false;
  bool _PersonalisedAds = false;
  bool _ReduceFlashing = false;
  float _MouseSensitivity = 1;
  float _TouchSensitivity = 1;

  template <class V>
  void fields(V& v) {
    v("_Difficulty", _Difficulty);
    v("_Graphics", _Graphics);
    v("_AdConsentAsked", _AdConsentAsked);
    v("_PersonalisedAds", _PersonalisedAds);
    v("_ReduceFlashing", _ReduceFlashing);
    v("_MouseSensitivity", _MouseSensitivity);
    v("_TouchSensitivity", _TouchSensitivity);
  }
};

}  // namespace gloam
