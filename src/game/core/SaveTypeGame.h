#pragma once
// The game record of a save slot: when it was saved, in which scene, at which stage.
#include <ctime>
#include <string>

namespace gloam {

struct SaveTypeGame {
  std::string _Date;
  std::string _Time;
  std::string _Scene;
  int _Stage = 0;

  template <class V>
  void fields(V& v) {
    v("_Date", _Date);
    v("_Time", _Time);
    v("_Scene", _Scene);
    v("_Stage", _Stage);
  }
};

// "d.M.yyyy": day and month without leading zeros (7.3.2019).
std::string saveDate(const std::tm& local);
// "hh:mm" on the 12-hour clock without a day-half mark (15:05 is 03:05, 0:10 is 12:10).
std::string saveTime(const std::tm& local);

}  // namespace gloam
