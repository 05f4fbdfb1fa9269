#pragma once
// Showing and hiding the menus' panels, any of which the content may leave out.
#include "runtime/core/scene_object.h"

namespace gloam {

inline void setPanelActive(SceneObject* panel, bool active) {
  if (panel) panel->setActive(active);
}

inline bool panelActive(const SceneObject* panel) { return panel && panel->activeSelf(); }

}  // namespace gloam
