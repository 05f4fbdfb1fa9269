// The main camera is the first enabled camera tagged "MainCamera" in scene order, as cameras are
// switched off, destroyed, added and tagged while the scene runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/render/camera.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// A null parent leaves the object at the scene's root. The tag is set before the camera is added;
// the step that tags the spare covers the other order.
SceneObject* cameraObject(TestWorld& w, const std::string& name, SceneObject* parent, bool tagged) {
  SceneObject* o = w->createObject(name);
  if (tagged) o->setTag("MainCamera");
  if (parent) o->setParent(parent, false);
  o->addComponent<Camera>();
  return o;
}

// Gives an empty name when there is no main camera, which is what the last step expects.
std::string mainCameraName() {
  const Camera* c = Camera::main();
  return c ? c->object()->name : "";
}

// Rig > [Left, Right], both tagged; Spare, untagged, after the rig.
TEST(MainCamera, TheFirstEnabledTaggedCameraInSceneOrderAsCamerasComeAndGo) {
  TestWorld w;
  SceneObject* rig = w->createObject("Rig");
  SceneObject* left = cameraObject(w, "Left", rig, true);
  SceneObject* right = cameraObject(w, "Right", rig, true);
  SceneObject* spare = cameraObject(w, "Spare", nullptr, false);
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* main;
  };
  // Each step changes the scene the earlier ones left, so their order matters. The copy, for
  // example, wins only because the spare is tagged by then and the rig, itself untagged, stands
  // before the spare; switching the rig off then takes the copy out too.
  const Step steps[] = {
      {"as made", [] {}, "Left"},
      {"the left camera disabled", [&] { left->getComponent<Camera>()->setEnabled(false); }, "Right"},
      {"enabled on a switched-off object", [&] {
         // The object goes off first, so enabling the camera alone must not bring Left back.
         left->setActive(false);
         left->getComponent<Camera>()->setEnabled(true);
       }, "Right"},
      {"its object back on", [&] { left->setActive(true); }, "Left"},
      {"the left camera's object destroyed", [&] { destroy(left); w.frames(1); }, "Right"},
      {"the spare tagged, after the rig", [&] { spare->setTag("MainCamera"); }, "Right"},
      {"a tagged camera on the rig, before its children", [&] {
         // Added last, yet it wins over Right because a parent comes before its children in scene
         // order.
         rig->setTag("MainCamera");
         rig->addComponent<Camera>();
       }, "Rig"},
      {"the rig untagged", [&] { rig->setTag("Untagged"); }, "Right"},
      {"the right camera removed", [&] { destroy(right->getComponent<Camera>()); w.frames(1); }, "Spare"},
      {"a tagged camera copied in first", [&] { w->instantiate(*spare, rig)->name = "Copy"; }, "Copy"},
      {"the rig switched off", [&] { rig->setActive(false); }, "Spare"},
      {"the spare disabled", [&] { spare->getComponent<Camera>()->setEnabled(false); }, ""},
  };
  for (const Step& step : steps) {
    step.change();
    // A failed step does not stop the later ones, and its label tells which change broke.
    EXPECT_EQ(mainCameraName(), step.main) << step.what;
  }
}

}  // namespace
}  // namespace gloam::test
