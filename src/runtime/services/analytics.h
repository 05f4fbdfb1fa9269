#pragma once
// The analytics service: named custom events. The game switches it off before its first scene;
// while off, events go nowhere. Nothing leaves the machine in any case: a sink, when set, receives
// the events (a shipping build plugs its service in there).
#include <functional>
#include <string>
#include <string_view>

namespace gloam {

struct AnalyticsOptions {
  bool enabled = true;
  bool deviceStatistics = true;
  bool initialiseOnStartup = true;
  bool limitUserTracking = false;
  bool performanceReporting = true;
};

class Analytics {
 public:
  static void configure(const AnalyticsOptions& options);
  static const AnalyticsOptions& options();
  // Delivered to the sink only while the service is enabled; returns whether it was delivered.
  static bool customEvent(std::string_view name);
  static void setSink(std::function<void(std::string_view)> sink);
};

}  // namespace gloam
