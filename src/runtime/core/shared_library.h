#pragma once
// A system library loaded while the program runs, for facilities that only some runs use: a
// headless run never maps the window's or the sound device's libraries, nor the display, sound
// server and codec libraries that they bring with them. A library once loaded stays loaded.
#include <string>

namespace gloam {

class SharedLibrary {
 public:
  // Throws std::runtime_error naming the library and the loader's reason when it cannot be loaded.
  explicit SharedLibrary(std::string soname);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Sets `function` to the library's function of that name; throws, naming both, when it lacks it.
  template <class F>
  void bind(F*& function, const char* name) const {
    function = reinterpret_cast<F*>(symbol(name));
  }

  // Whether the process has the library loaded, without loading it.
  static bool isLoaded(const std::string& soname);

 private:
  void* symbol(const char* name) const;

  std::string soname_;
  void* handle_ = nullptr;
};

}  // namespace gloam
