/*
 * Turns the program's arguments into an Options value, or throws std::invalid_argument with a
 * message that main prints above the usage text. Two tables drive the parsing: one maps the flags
 * that take a value to small setters, the other maps the plain switches to the bools they set. The
 * setters pass their text through the converters at the top, which reject malformed values and
 * name the flag concerned. Rules that join several options are checked after the whole list is
 * read, so the order of the arguments does not matter to them.
 */
#include "options.h"

#include <charconv>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace gloam {
namespace {

// T must be given by the caller, since it appears only in the result; parseOptions uses long,
// double and std::uint64_t.
template <class T>
T number(const std::string& flag, const std::string& text) {
  T value{};
  // from_chars ignores the locale and skips no leading space, and it takes a minus sign only for
  // signed types, so "--seed -1" is an error rather than a huge seed.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The first test catches text with no number, the empty string included, and values out of T's
  // range. The second catches leftovers: for "60s" parsing stops at the "s", one short of the end,
  // so the text is refused instead of being read as 60.
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument(flag + " needs a number, not \"" + text + "\"");
  return value;
}

template <class T>
T positive(const std::string& flag, const std::string& text) {
  T value = number<T>(flag, text);
  // Zero and negative numbers parse without error, so they are turned down here; "--frames 0" ends
  // with this message.
  if (value <= 0) throw std::invalid_argument(flag + " needs a number above 0, not \"" + text + "\"");
  return value;
}

ControlMode controlMode(const std::string& text) {
  // Built once, on the first call. The match is exact and case-sensitive, so "VR" is refused where
  // "vr" is found. A new mode needs an entry here and its name in the message below.
  static const std::map<std::string, ControlMode> modes = {{"developer", ControlMode::Developer},
                                                           {"touch", ControlMode::Touch},
                                                           {"vr", ControlMode::VR},
                                                           {"vr-touch", ControlMode::VRTouch},
                                                           {"vr-gamepad", ControlMode::VRGamepad},
                                                           {"headset", ControlMode::Headset}};
  auto m = modes.find(text);
  if (m == modes.end())
    throw std::invalid_argument("--mode needs one of developer, touch, vr, vr-touch, vr-gamepad, headset, not \"" + text + "\"");
  return m->second;
}

// Whether the edition named is the headset's.
bool edition(const std::string& text) {
  // Checked before the comparison below, as otherwise a misspelt edition would quietly count as
  // phone.
  if (text != "phone" && text != "headset")
    throw std::invalid_argument("--edition needs phone or headset, not \"" + text + "\"");
  return text == "headset";
}

}  // namespace

// A single literal with static lifetime, so callers may keep the pointer. It is written by hand,
// apart from the tables in parseOptions: an option added there must be added here too.
const char* usage() {
  return "usage: gloam [options]\n"
         "  --scene NAME        start this scene (a level started alone runs in developer mode)\n"
         "  --headless          no window or sound device; fixed 1/60 s frames, deterministic\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of frames\n"
         "  --input FILE        scripted input (JSON)\n"
         "  --seed N            seed of the random source\n"
         "  --data-dir DIR      folder for settings and saves\n"
         "  --content DIR       content folder\n"
         "  --log FILE          write the game's log lines to FILE\n"
         "  --screenshot FILE   write frame --at-frame N as a PNG and quit\n"
         "  --at-frame N        the frame for --screenshot\n"
         "  --hash-log FILE     write one line per frame: the frame number and the hashes of the\n"
         "                      objects (names, active flags, transforms), the running timed\n"
         "                      sequences and the random source; two runs with one seed and\n"
         "                      input write the same file\n"
         "  --hash-objects-at N at frame N of --hash-log, one more line per object: its path and\n"
         "                      its own hash, to find the first object where two runs part\n"
         "  --mode MODE         play in a control mode: touch, vr, vr-touch, vr-gamepad or headset\n"
         "                      as the main menu sets them, or developer (keyboard and mouse; a\n"
         "                      level started alone runs in it anyway, and from the main menu the\n"
         "                      levels of the standard mode use it)\n"
         "  --autoplay          play the story by itself through the input of the control mode:\n"
         "                      click the menu button that leads on (decline, close, play, the\n"
         "                      first slot, standard mode, retry, continue); in a level walk along\n"
         "                      the navigation mesh into the nearest active Eventer that moves the\n"
         "                      story on at the current stage (atStage and goToNextStage, or an\n"
         "                      action calling GoToStage/GoToNextStage), or look at one that has\n"
         "                      only EventerRaycast; or, if nearer, walk up to an objStage beside\n"
         "                      an unlocked Interactable and give it the action (taking first the\n"
         "                      item its itemName names, when it is locked to one); on the way\n"
         "                      open each closed objDoor the path crosses (fetching the item of\n"
         "                      one locked to an item), go round one locked to another stage and\n"
         "                      open a closed objDrawer for an item on its slide; with living\n"
         "                      enemies in the level take the pistol first, shoot each awake\n"
         "                      enemy in sight until it dies and take ammunition when fewer than\n"
         "                      three cartridges are left; name each hit and death in the log\n"
         "                      (the third death at one stage ends the run); quit at the end\n"
         "                      menu of stage 22, or, for a level started alone, once it has\n"
         "                      left the level. A goal not reached within 60 s ends the run\n"
         "                      with one log line naming it and a non-zero status\n"
         "  --edition EDITION   phone (the default) or headset: the headset edition starts in\n"
         "                      its own main menu \"Oculus_MainMenu\" with the simulated headset\n"
         "  --debug-physics     draw colliders, trigger volumes and the navigation mesh\n"
         "  --schema            print the JSON Schema of content files\n"
         "  --help              print this text\n";
}

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  using Setter = std::function<void(const std::string&)>;
  // The setters hold a reference to o, which outlives this table. Each one overwrites its field,
  // so when a flag is repeated the last value stands.
  const std::map<std::string, Setter> valued = {
      {"--scene", [&](const std::string& v) { o.scene = v; }},
      {"--frames", [&](const std::string& v) { o.frames = positive<long>("--frames", v); }},
      {"--seconds", [&](const std::string& v) { o.seconds = positive<double>("--seconds", v); }},
      {"--input", [&](const std::string& v) { o.input = v; }},
      {"--seed", [&](const std::string& v) { o.seed = number<std::uint64_t>("--seed", v); }},
      {"--data-dir", [&](const std::string& v) { o.dataDir = v; }},
      {"--content", [&](const std::string& v) { o.content = v; }},
      {"--log", [&](const std::string& v) { o.log = v; }},
      {"--screenshot", [&](const std::string& v) { o.screenshot = v; }},
      {"--at-frame", [&](const std::string& v) { o.atFrame = positive<long>("--at-frame", v); }},
      {"--hash-log", [&](const std::string& v) { o.hashLog = v; }},
      {"--hash-objects-at", [&](const std::string& v) { o.hashObjectsAt = positive<long>("--hash-objects-at", v); }},
      {"--mode", [&](const std::string& v) { o.mode = controlMode(v); }},
      {"--edition", [&](const std::string& v) { o.headsetEdition = edition(v); }},
  };
  const std::map<std::string, bool*> switches = {
      {"--headless", &o.headless}, {"--autoplay", &o.autoplay}, {"--schema", &o.schema}, {"--help", &o.help}, {"--debug-physics", &o.debugPhysics}};

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (auto s = switches.find(a); s != switches.end()) {
      *s->second = true;
    } else if (auto v = valued.find(a); v != valued.end()) {
      // Reached when a flag that needs a value is the last argument.
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      // Moving i on here keeps the loop from reading the value as an option: with "--frames 60
      // --headless", i goes from 0 to 1 for "60", and the loop goes on at 2. The value is taken as
      // it stands, even if it begins with dashes.
      v->second(args[++i]);
    } else {
      throw std::invalid_argument("unknown option \"" + a + "\"");
    }
  }
  // Naming the headset mode as well is allowed, being the mode that run picks for this edition
  // anyway.
  if (o.headsetEdition && o.mode && *o.mode != ControlMode::Headset)
    throw std::invalid_argument("--edition headset plays in the headset mode; it takes no other --mode");
  // The windowed run reads atFrame after testing only screenshot, so it relies on the two being
  // set together.
  if (o.screenshot.has_value() != o.atFrame.has_value())
    throw std::invalid_argument("--screenshot and --at-frame go together");
  if (o.hashObjectsAt && !o.hashLog) throw std::invalid_argument("--hash-objects-at needs --hash-log");
  // The headless loop never looks at the screenshot options; without this check such a run would
  // end normally with no picture.
  if (o.screenshot && o.headless)
    throw std::invalid_argument("--screenshot needs a window; a --headless run draws nothing");
  // Frames count from 1, so equal numbers are fine: "--at-frame 60 --frames 60" takes the last
  // frame, while 61 is refused. A run cut short by --seconds cannot be foreseen here;
  // checkScreenshotTaken reports it at the end.
  if (o.atFrame && o.frames && *o.atFrame > *o.frames)
    throw std::invalid_argument("--at-frame " + std::to_string(*o.atFrame) + " lies past --frames " +
                                std::to_string(*o.frames) + "; that frame is never drawn");
  return o;
}

}  // namespace gloam
