/*
 * Formats a clock reading as text, correcting tm's zero-based month and its years counted from
 * 1900; hours 0 and 12 both print as 12.
 */
#include "game/core/SaveTypeGame.h"

#include <cstdio>

namespace gloam {

std::string saveDate(const std::tm& local) {
  return std::to_string(local.tm_mday) + "." + std::to_string(local.tm_mon + 1) + "." +
         std::to_string(local.tm_year + 1900);
}

std::string saveTime(const std::tm& local) {
  const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", hour, local.tm_min);
  return text;
}

}  // namespace gloam
