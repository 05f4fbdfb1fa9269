#pragma once
// Image filters on a camera: the filter of a type from the registry, its shader from the project's
// content or a fixture, and the names of every filter type.
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/world.h"
#include "runtime/render/shader.h"

namespace gloam {
class Camera;
class PostEffect;
}  // namespace gloam

namespace gloam::test {

// Every registered type that derives from PostEffect and can be made.
std::vector<std::string> filterTypes();
// The content shader that the filter table gives a filter type ("NightVisionsPE" reads
// "shaders/NightVisions.frag").
std::string shaderPathOf(const std::string& filterType);
// A camera tagged "MainCamera" at the origin, looking along +z.
Camera* addCamera(World& world);
// Adds a filter of the named type to the camera's object.
PostEffect* addFilter(Camera& camera, const std::string& type, std::shared_ptr<Shader> shader);
std::shared_ptr<Shader> fixtureShader(const std::string& file);

}  // namespace gloam::test
