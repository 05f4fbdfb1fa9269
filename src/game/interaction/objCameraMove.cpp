/*
 * Registers the camera reference by name so level content can fill it.
 */
#include "game/interaction/objCameraMove.h"

#include "runtime/content/registry.h"

namespace gloam {

GLOAM_REGISTER(objCameraMove) { type.base<Behaviour>().field("cameraObject", &objCameraMove::cameraObject); }

}  // namespace gloam
