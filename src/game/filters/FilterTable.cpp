#include "game/filters/FilterTable.h"

#include <string>

#include "game/filters/BlursLODPE.h"
#include "game/filters/PostEffect.h"
#include "runtime/content/registry.h"

namespace gloam {

namespace {

// The kinds of field; each line of a row reads: the field as content names it, its default, the
// shader property it feeds.
FilterField number(std::string_view name, float initial, std::string_view property) {
  return {name, initial, property};
}
// Sent as a float.
FilterField integer(std::string_view name, int initial, std::string_view property) { return {name, initial, property}; }
// Sent as an integer property.
FilterField intProperty(std::string_view name, int initial, std::string_view property) {
  return {name, initial, property, true};
}
// Sent as 1 or 0.
FilterField flag(std::string_view name, bool initial, std::string_view property) { return {name, initial, property}; }
FilterField colour(std::string_view name, Color initial, std::string_view property) {
  return {name, initial, property};
}
FilterField vector2(std::string_view name, Vector2 initial, std::string_view property) {
  return {name, initial, property};
}
FilterField vector3(std::string_view name, Vector3 initial, std::string_view property) {
  return {name, initial, property};
}
// None unless content gives one.
FilterField texture(std::string_view name, std::string_view property) {
  return {name, std::shared_ptr<Texture>(), property};
}

// Fields that several filters share.
std::vector<FilterField> waves() {
  return {number("SizeX", 30, "_SizeX"), number("SizeY", 10, "_SizeY"), number("Speed", 10, "_Speed")};
}
std::vector<FilterField> fog() {
  return {colour("Color", {1, 1, 1, 1}, "_Color"), number("Size", 1, "_Size"),
          number("HorizontalSpeed", 0.2f, "_Speed"), number("VerticalSpeed", 0, "_VSpeed"),
          number("Density", 2, "_Density")};
}
// Rain and snow fall alike; only a raindrop draws a tail.
std::vector<FilterField> falling(bool tail) {
  std::vector<FilterField> fields = {colour("Color", {1, 1, 1, 1}, "_Color"), number("Speed", 4, "_Speed")};
  if (tail) fields.push_back(number("Tail", 0.03f, "_Tail"));
  fields.insert(fields.end(), {number("Direction", 0.2f, "_Direction"), number("Zoom", 1.2f, "_Zoom"),
                               flag("DarkMode", false, "_DarkMode"), number("Luminance", 1, "_DarkMultiplier"),
                               number("ParticleMultiplier", 10, "_Multiplier"),
                               number("LuminanceAdder", 0.002f, "_LuminanceAdd")});
  return fields;
}
std::vector<FilterField> with(std::vector<FilterField> fields, FilterField more) {
  fields.push_back(std::move(more));
  return fields;
}

// Content sees a filter with `Shader` and then its row's fields, each reading and copying the
// value in its slot.
template <class T>
void describeFilter(TypeBuilder<T>& type, const FilterRow& row) {
  type.template base<PostEffect>();
  for (std::size_t i = 0; i < row.fields.size(); ++i)
    std::visit(
        [&](const auto& initial) {
          using V = std::decay_t<decltype(initial)>;
          type.template field<V>(
              std::string(row.fields[i].name), [i](auto& filter) -> auto& { return std::get<V>(filter.values()[i]); });
        },
        row.fields[i].initial);
}

template <class T>
bool enrolFilter(const FilterRow& row) {
  return Registry::instance().addVariant<T>(std::string(row.name), row, &T::row, &describeFilter<T>);
}

}  // namespace

std::span<const FilterRow> filterTable() {
  // clang-format off
  static const std::vector<FilterRow> rows = {
      // A drunken view: the picture sways and its colour channels drift apart.
      {"AlcoholsPE", "shaders/Alcohols.frag", {
          flag("SeperateColorChannels", true, "_Seperate"), number("Size", 0.02f, "_Size"),
          number("MainMultiplier", 1, "_Main"), number("RedMultiplier", 0.3f, "_Red"),
          number("GreenMultiplier", 0.3f, "_Green"), number("BlueMultiplier", 0.3f, "_Blue")}},
      // A black hole that swirls the picture around a point.
      {"BlackHolesPE", "shaders/BlackHoles.frag", {
          number("HoleSize", 0.05f, "_HoleSize"), vector2("Position", {0.3f, 0.5f}, "_Position"),
          number("Size", 75, "_Size"), number("Radius", 10, "_Radius"), number("Speed", 50, "_Speed"),
          number("Luminance", 2, "_Luminance")}},
      // Bleach bypass: a washed-out, high-contrast film look.
      {"BleachsBypassPE", "shaders/BleachsBypass.frag", {
          number("Scale", 2, "_Scale"), colour("Color", {0.328125f, 0.328125f, 0.328125f, 0}, "_Color")}},
      // A blur in several passes through two intermediate textures, which the shader reads at mipmap level `Lod`;
      // `Iterations` is the number of passes, which the filter counts itself.
      {"BlursLODPE", "shaders/BlursLOD.frag", {
          number("NeighbourPixels", 10, "_CustomFloatParam2"), integer("Lod", 5, "_Lod"),
          integer("Iterations", 1, {})}, enrolFilter<BlursLODPE>},
      // A charcoal drawing: dark strokes along the picture's edges on paper white.
      {"CharcoalsPE", "shaders/Charcoals.frag", {
          number("Strength", 100, "_Strength"),
          colour("LineColor", {0.328125f, 0.328125f, 0.328125f, 0}, "_LineColor")}},
      // Scales the red, green and blue channels and the brightness.
      {"ColorsChannelPE", "shaders/ColorsChannel.frag", {
          number("Red", 1, "_Red"), number("Green", 1, "_Green"), number("Blue", 1, "_Blue"),
          number("Luminance", 1, "_Luminance")}},
      // An old cathode-ray screen: rolling scan line, shifted and noisy colours.
      {"CRTsPE", "shaders/CRTs.frag", {
          number("NoiseX", 0, "_NoiseX"), vector3("Offset", {0, 0, 0}, "_Offset"),
          number("RGBNoise", 0, "_RGBNoise"), number("ScanLineTail", 0.5f, "_ScanLineTail"),
          number("ScanLineSpeed", 100, "_ScanLineSpeed")}},
      // A crosshatched ink drawing: darker areas get more lines.
      {"CrosshatchsPE", "shaders/Crosshatchs.frag", {
          colour("Color1", {0, 0, 0, 1}, "_Color1"), colour("Color2", {1, 1, 1, 1}, "_Color2"),
          intProperty("Size", 5, "_Size"), intProperty("Detail", 1, "_Detail")}},
      // A barrel-distorting lens.
      {"DistortedLensPE", "shaders/DistortedLens.frag", {number("Power", 0.7f, "_Power")}},
      // A halftone of round dots, one per block, sized by the block's brightness.
      {"DotsPE", "shaders/Dots.frag", {
          number("BlockSize", 15, "_BlockSize"), number("DotRadius", 5, "_DotRadius"),
          colour("EmptyColor", {0, 0, 0, 1}, "_Color")}},
      // Darkens the picture's edges into it, like an inked outline.
      {"EdgesBlendPE", "shaders/EdgesBlend.frag", {
          integer("Smooth", 8, "_Smooth"), integer("Strength", 1, "_Strength"),
          colour("Color", {0, 0, 0, 1}, "_Color")}},
      // Only the edges, in one colour on a background colour.
      {"EdgesPE", "shaders/Edges.frag", {
          number("Threshold", 0.25f, "_Threshold"), colour("Color", {0.5f, 0.5f, 0.5f, 1}, "_Color"),
          colour("BackgroundColor", {0, 0, 0, 1}, "_BackColor")}},
      // An embossed relief lit from an angle.
      {"EmbossPE", "shaders/Emboss.frag", {number("Strength", 3, "_Strength"), number("Angle", 90, "_Angle")}},
      // Over- or under-exposure.
      {"ExposuresPE", "shaders/Exposures.frag", {number("Power", 0.5f, "_Power")}},
      // Sharp around a focus point, blurred further out.
      {"FocusedBlursPE", "shaders/FocusedBlurs.frag", {
          vector3("Focus", {0.5f, 0.5f, 1}, "_Focus"), number("Step", 10, "_Step"),
          number("Radius", 0.1f, "_Radius"), number("NeighbourPixels", 10, "_NeighbourPixels")}},
      // A handheld console's screen: big pixels in four shades of green.
      {"GameboysPE", "shaders/Gameboys.frag", {
          number("BlockSize", 3, "_BlockSize"), colour("Color1", {0.03137f, 0.09803f, 0.12549f, 1}, "_Color1"),
          colour("Color2", {0.19607f, 0.41568f, 0.3098f, 1}, "_Color2"),
          colour("Color3", {0.53725f, 0.75294f, 0.43529f, 1}, "_Color3"),
          colour("Color4", {0.8745f, 0.9647f, 0.81568f, 1}, "_Color4")}},
      // A broken signal: rows jump sideways and colours split now and then.
      {"GlitchsPE", "shaders/Glitchs.frag", {
          number("Noise", 0.04f, "_Noise"), number("Speed", 10, "_Speed"), number("Size", 3, "_Size")}},
      // Heat haze: the picture shimmers and bright parts glow.
      {"HeatsPE", "shaders/Heats.frag", {
          number("Threshold", 0.3f, "_Threshold"), number("Noise", 0.8f, "_Noise"), number("Light", 0.7f, "_Light")}},
      // The picture waves sideways, row by row.
      {"HorizontalWavesPE", "shaders/HorizontalWaves.frag", waves()},
      // A wall of LEDs: round lamps in a grid with dark gaps.
      {"LedsPE", "shaders/Leds.frag", {
          number("LedSize", 2, "_LedSize"), number("Luminance", 1.5f, "_Luminance"),
          colour("ScanColor", {0.5f, 0.5f, 0.5f, 1}, "_ScanColor")}},
      // Building bricks: blocks of one colour, with studs shaded when `Shadow` is set.
      {"LegosPE", "shaders/Legos.frag", {number("BlockSize", 50, "_BlockSize"), flag("Shadow", true, "_Shadow")}},
      // A mosaic of square blocks, each of one colour.
      {"MosaicsPE", "shaders/Mosaics.frag", {number("BlockSize", 15, "_BlockSize")}},
      // The photographic negative.
      {"NegativesPE", "shaders/Negatives.frag", {}},
      // Night vision: bright green, noisy and flickering.
      {"NightVisionsPE", "shaders/NightVisions.frag", {
          number("Noise", 0.5f, "_Noise"), number("Power", 0.5f, "_Power"), number("Flicker", 0.1f, "_Flicker")}},
      // Posterised: each channel in `Level` steps.
      {"PosterizesPE", "shaders/Posterizes.frag", {integer("Level", 8, "_Level")}},
      // The picture swells and shrinks in rings from the centre.
      {"PulsesPE", "shaders/Pulses.frag", {
          number("Speed", 5, "_Speed"), number("Iteration", 10, "_Iteration"), number("Min", 0.1f, "_Min"),
          number("Max", 0.3f, "_Max")}},
      // Light streaks radiating from the centre (a radial blur).
      {"RadialVolumesPE", "shaders/RadialVolumes.frag", {
          number("Size", 45, "_Size"), number("Step", 10, "_Step"), number("Smooth", 0.08f, "_Smooth")}},
      // Seen through bumpy glass: a normal map bends the picture under an overlay.
      {"RefractionsPE", "shaders/Refractions.frag", {
          number("ReflDistort", 0.05f, "_ReflDistort"), texture("Overlay", "_Overlay"),
          texture("BumpMap", "_BumpMap"), number("TileX", 1, "_TileX"), number("TileY", 1, "_TileY"),
          number("Luminance", 1, "_Luminance")}},
      // A scanner: a band sweeps down the picture and marks bright parts in a colour.
      {"ScanningsPE", "shaders/Scannings.frag", {
          colour("Luminance", {0.2126f, 0.7152f, 0.0722f, 1}, "_Luminance"),
          colour("Color", {1, 0.549f, 0.0392f, 1}, "_Color"), number("Speed", 2, "_Speed"),
          number("Threshold", 0.7f, "_Threshold"), number("ScanWidth", 200, "_ScanWidth")}},
      // The picture pushed about by a scrolling noise texture.
      {"SimpleDisplacementsPE", "shaders/SimpleDisplacements.frag", {
          number("Amount", 0.08f, "_Amount"), number("Speed", 0.2f, "_Speed"), texture("Noise", "_NoiseTex")}},
      // Film grain.
      {"SimplesNoisePE", "shaders/SimplesNoise.frag", {integer("Noise", 50, "_Noise")}},
      // Sobel edges in a colour over black.
      {"SobelsPE", "shaders/Sobels.frag", {
          colour("Color", {1, 0.4f, 0, 1}, "_Color"), number("Detail", 5, "_Detail")}},
      // Cross-stitch embroidery: a cross of thread per cell.
      {"StitchingsPE", "shaders/Stitchings.frag", {
          flag("Invert", true, "_Invert"), number("Size", 8, "_Size"), colour("Color", {0, 0, 0, 1}, "_Color")}},
      // A seventies television: rounded corners, scan lines, shifted colours and snow.
      {"TV70sPE", "shaders/TV70s.frag", {
          number("Corner", 50, "_Corner"), number("Scan", 10, "_Scan"),
          number("ShiftAmount", 0.025f, "_ShiftAmount"), texture("Noise", "_NoiseTex")}},
      // A thermal camera: brightness mapped from blue through green and yellow to red.
      {"ThermalsPE", "shaders/Thermals.frag", {number("Threshold", 0.5f, "_Threshold")}},
      // Duotone: dark parts in one colour, bright parts in the other.
      {"TwoColorMixesPE", "shaders/TwoColorMixes.frag", {
          number("Luminance", 1, "_Luminance"), colour("Color1", {0.1f, 0.36f, 0.8f, 1}, "_Color1"),
          colour("Color2", {1, 0.8f, 0.55f, 1}, "_Color2")}},
      // Under water: the picture ripples both ways, tinted blue-green.
      {"UnderWatersPE", "shaders/UnderWaters.frag", {
          number("VerticalStrength", 4, "_VerticalStrength"), number("HorizontalStrength", 5, "_HorizontalStrength")}},
      // The picture waves up and down, column by column.
      {"VerticalWavesPE", "shaders/VerticalWaves.frag", waves()},
      // Darkened corners.
      {"VignettesPE", "shaders/Vignettes.frag", {
          number("Size", 5.8f, "_Size"), number("Blackness", 0.32f, "_Blackness")}},
      // An old photograph: sepia, faded, with dark corners.
      {"VintagesPE", "shaders/Vintages.frag", {number("Luminance", 1, "_Luminance")}},
      // Drifting fog laid over the picture.
      {"D2FogsPE", "shaders/D2Fogs.frag", fog()},
      // Drifting fog shaped by a noise texture.
      {"D2FogsNoiseTexPE", "shaders/D2FogsNoiseTex.frag", with(fog(), texture("Noise", "_NoiseTex"))},
      // Falling rain laid over the picture.
      {"D2RainsPE", "shaders/D2Rains.frag", falling(true)},
      // Fast rain streaks drawn from a noise texture.
      {"D2RainsFastPE", "shaders/D2RainsFast.frag", {
          colour("Color", {1, 1, 1, 1}, "_Color"), texture("Noise", "_NoiseTex"),
          number("Density", 1.4f, "_Density"), number("Speed", 0.1f, "_Speed"), number("Exposure", 5, "_Exposure"),
          number("Direction", -0.32f, "_Direction")}},
      // Falling snow laid over the picture.
      {"D2SnowsPE", "shaders/D2Snows.frag", falling(false)},
  };
  // clang-format on
  return rows;
}

const FilterRow* filterRow(std::string_view name) {
  for (const FilterRow& row : filterTable())
    if (row.name == name) return &row;
  return nullptr;
}

namespace {
bool enrolAll() {
  for (const FilterRow& row : filterTable()) (row.enrolment ? row.enrolment : &enrolFilter<PostEffect>)(row);
  return true;
}
[[maybe_unused]] const bool filtersEnrolled = enrolAll();
}  // namespace

}  // namespace gloam
