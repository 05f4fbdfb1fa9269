/*
 * Holds one process-wide device pointer, null until setCurrent stores one.
 */
#include "runtime/render/gpu_device.h"

namespace gloam {

namespace {
GpuDevice* currentDevice = nullptr;
}

GpuDevice* GpuDevice::current() { return currentDevice; }
void GpuDevice::setCurrent(GpuDevice* device) { currentDevice = device; }

}  // namespace gloam
