#pragma once
// The stored part of the settings: only the difficulty and graphics levels outlive a run.
namespace gloam {

struct SaveTypeSettings {
  int _Difficulty = 2;
  int _Graphics = 2;

  template <class V>
  void fields(V& v) {
    v("_Difficulty", _Difficulty);
    v("_Graphics", _Graphics);
  }
};

}  // namespace gloam
