#include <gtest/gtest.h>

#include "runtime/core/app.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

TEST(App, OpensOnlyListedHttpsAddresses) {
  TestWorld w;
  w->settings().allowedUrls = {"https://example.org/gloam", "http://example.org/plain"};
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.org/gloam", true},
      {"http://example.org/plain", false},            // listed, but not https
      {"https://example.org/gloam?x=1", false},       // not exactly a listed address
      {"https://example.org/gloam; rm -rf ~", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(App::openUrl(c.url), c.opened) << c.url;
  EXPECT_EQ(w->app().openedUrls, (std::vector<std::string>{"https://example.org/gloam"}));
}

TEST(App, DataPathFollowsXdgDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  std::string keep = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-here", 1);
  EXPECT_EQ(defaultDataPath(), std::filesystem::path("/tmp/xdg-here/gloam"));
  unsetenv("XDG_DATA_HOME");
  const std::filesystem::path home = defaultDataPath();
  EXPECT_EQ(home.filename(), "gloam");
  // Relative, it is ignored as the XDG rules say, not taken from wherever the game was started.
  setenv("XDG_DATA_HOME", "saves-here", 1);
  EXPECT_EQ(defaultDataPath(), home);
  setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(defaultDataPath(), home);
  unsetenv("XDG_DATA_HOME");
  if (saved) setenv("XDG_DATA_HOME", keep.c_str(), 1);
}

}  // namespace
}  // namespace gloam::test
