/*
 * Wraps the system's dynamic loader: the constructor opens a library or throws, and symbol looks
 * names up through the handle it keeps.
 */
#include "runtime/core/shared_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace gloam {

namespace {
std::string loaderError() {
  const char* error = dlerror();
  return error ? error : "no reason given";
}
}  // namespace

SharedLibrary::SharedLibrary(std::string soname) : soname_(std::move(soname)) {
  handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw std::runtime_error("cannot load " + soname_ + ": " + loaderError());
}

void* SharedLibrary::symbol(const char* name) const {
  // Clears an error left by an earlier loader call, so that the reason given below belongs to this
  // lookup.
  dlerror();
  void* found = dlsym(handle_, name);
  if (!found) throw std::runtime_error(soname_ + " has no " + name + ": " + loaderError());
  return found;
}

bool SharedLibrary::isLoaded(const std::string& soname) {
  // RTLD_NOLOAD gives a handle only for a library already loaded, and that handle counts as a
  // reference, so it is closed again.
  void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

}  // namespace gloam
