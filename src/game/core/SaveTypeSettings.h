#pragma once
// The stored part of the settings: the difficulty and graphics levels and the reduce-flashing
// choice outlive a run. A record written before a field existed loads with that field's default.
namespace gloam {

struct SaveTypeSettings {
  int _Difficulty = 2;
  int _Graphics = 2;
  bool _AdConsentAsked = false;
  bool _PersonalisedAds = false;
  bool _ReduceFlashing = false;

  template <class V>
  void fields(V& v) {
    v("_Difficulty", _Difficulty);
    v("_Graphics", _Graphics);
    v("_AdConsentAsked", _AdConsentAsked);
    v("_PersonalisedAds", _PersonalisedAds);
    v("_ReduceFlashing", _ReduceFlashing);
  }
};

}  // namespace gloam
