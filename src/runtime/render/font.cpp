/*
 * Turns a font file into one texture of glyphs and answers layout questions from it. Loading
 * checks the table directory before FreeType sees the bytes, opens and sizes the face, then bakes
 * each character into the atlas and keeps its box, offsets and advance; faults found on the way
 * throw ContentError. After that glyph() and width() only scale the stored numbers, while
 * nextCharacter() decodes the text for them.
 */
#include "runtime/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/content/assets.h"
#include "runtime/core/content_error.h"
#include "runtime/core/size_caps.h"

namespace gloam {

namespace {
constexpr int kFirst = 32, kCount = 224;  // Latin-1 from the space
constexpr float kBakeSize = 48;           // pixels from the ascender to the descender
constexpr int kAtlasSize = 1024;

// Reads a big-endian number, the byte order of font files: 00 01 00 00 gives 0x00010000. The
// caller must have checked that at + length stays inside bytes.
std::uint32_t fontWord(const std::vector<unsigned char>& bytes, std::size_t at, int length) {
  std::uint32_t value = 0;
  for (int k = 0; k < length; ++k) value = value << 8 | bytes[at + static_cast<std::size_t>(k)];
  return value;
}

// A table's four-letter name, fit to print whatever the bytes are.
std::string tableTag(const std::vector<unsigned char>& bytes, std::size_t at) {
  std::string tag;
  for (std::size_t k = 0; k < 4; ++k) tag += bytes[at + k] >= 0x20 && bytes[at + k] < 0x7F ? static_cast<char>(bytes[at + k]) : '?';
  return tag;
}

// FreeType quietly drops a table that lies past the end of the file and reads the font without
// it; such a file is damaged, and the author should hear which table it is.
void checkTableDirectory(const std::vector<unsigned char>& bytes, const std::string& file) {
  // This always throws, so each check below may rely on the earlier ones having passed.
  auto fault = [&](const std::string& text) { throw ContentError(file, "", text); };
  std::size_t font = 0;
  // A collection holds several fonts; the offset at byte 12 is that of the first, which matches
  // face index 0 in openFace().
  if (bytes.size() >= 16 && fontWord(bytes, 0, 4) == 0x74746366) font = fontWord(bytes, 12, 4);  // 'ttcf'
  if (font > bytes.size() || bytes.size() - font < 12) fault("not a TrueType or OpenType font");
  const std::uint32_t version = fontWord(bytes, font, 4);
  if (version != 0x00010000 && version != 0x74727565 && version != 0x4F54544F)  // 1.0, 'true', 'OTTO'
    fault("not a TrueType or OpenType font");
  const std::size_t tables = fontWord(bytes, font + 4, 2);
  // Sixteen bytes per entry follow the 12-byte header, so 10 tables need 160 bytes there.
  if (tables == 0 || tables * 16 > bytes.size() - font - 12)
    fault("its directory of " + std::to_string(tables) + " tables runs past the end of the file");
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t entry = font + 12 + 16 * i;
    // An entry is tag, checksum, offset and length, four bytes each. The offset counts from the
    // start of the file, even inside a collection.
    const std::size_t offset = fontWord(bytes, entry + 8, 4), length = fontWord(bytes, entry + 12, 4);
    // Compared by subtraction, as offset + length could wrap where size_t has 32 bits. In a file
    // of 1000 bytes, offset 900 allows a length up to 100.
    if (offset > bytes.size() || length > bytes.size() - offset) fault("table '" + tableTag(bytes, entry) + "' runs past the end of the file");
  }
}

// FreeType's own names of its errors (its error strings are left out of Debian's build).
std::string freetypeFault(FT_Error error) {
#undef FTERRORS_H_
// FreeType's error header expands these macros into the rows of kFaults. Its guard is undefined
// first so that it can be included again here, and the closing row has a null text, which is why
// the loop tests f.text.
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};
  static const struct {
    int code;
    const char* text;
  } kFaults[] =
#include FT_ERRORS_H
  for (const auto& f : kFaults)
    if (f.text && f.code == error) return f.text;
  return "FreeType error " + std::to_string(error);
}

// Owns the library and the face. Copying is barred, since two owners would free the same handles
// twice.
struct FreeType {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FreeType() = default;
  FreeType(const FreeType&) = delete;
  FreeType& operator=(const FreeType&) = delete;
  ~FreeType() {
    // The face goes first, because closing the library destroys its faces too and would leave this
    // pointer dangling. Either may be null when opening failed halfway.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// The glyph count as the font states it, backed by as many glyph locations (FreeType would read
// on past a short location table, into whatever follows it).
void checkGlyphCount(FT_Face face, const std::string& file) {
  const auto* maxp = static_cast<const TT_MaxProfile*>(FT_Get_Sfnt_Table(face, FT_SFNT_MAXP));
  const FT_ULong glyphs = maxp ? maxp->numGlyphs : static_cast<FT_ULong>(std::max<FT_Long>(face->num_glyphs, 0));
  if (glyphs == 0 || face->num_glyphs <= 0) throw ContentError(file, "", "holds no glyphs");
  FT_ULong length = 0;
  const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
  // With a null buffer and a length of 0, FreeType loads nothing and only reports the table's
  // size.
  if (!head || FT_Load_Sfnt_Table(face, TTAG_loca, 0, nullptr, &length) != 0) return;  // CFF outlines
  // Locations take 2 bytes in the short format and 4 in the long. One more than the glyph count is
  // needed, as each glyph ends where the next begins: 100 glyphs in the short format need 202
  // bytes.
  const FT_ULong locations = length / (head->Index_To_Loc_Format ? 4 : 2);
  if (locations < glyphs + 1)
    throw ContentError(file, "", "claims " + std::to_string(glyphs) + " glyphs but locates " +
                                     std::to_string(locations > 0 ? locations - 1 : 0));
}

// Leaves a face in ft that is sized for baking, or throws, in which case ft's destructor releases
// what was opened. bytes must outlive ft, as FreeType reads from them without copying.
void openFace(FreeType& ft, const std::vector<unsigned char>& bytes, const std::string& file) {
  auto fault = [&](const std::string& text) { throw ContentError(file, "", text); };
  if (FT_Error e = FT_Init_FreeType(&ft.library)) fault("FreeType cannot start: " + freetypeFault(e));
  if (FT_Error e = FT_New_Memory_Face(ft.library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &ft.face))
    fault("not a readable TrueType font: " + freetypeFault(e));
  if (!FT_IS_SFNT(ft.face) || !FT_IS_SCALABLE(ft.face)) fault("not a TrueType or OpenType font of outlines");
  checkGlyphCount(ft.face, file);
  // Font::load() divides by this difference, so zero or less must stop here.
  if (ft.face->ascender - ft.face->descender <= 0)
    fault("its lines have no height (ascender " + std::to_string(ft.face->ascender) + ", descender " +
          std::to_string(ft.face->descender) + ")");
  // The whole line, ascender to descender, is kBakeSize pixels tall, as text sizes are meant.
  FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_REAL_DIM, 0, static_cast<FT_Long>(kBakeSize * 64), 0, 0};
  // The request is in 64ths of a pixel, so 48 pixels are passed as 3072; the width of 0 follows
  // the height.
  if (FT_Error e = FT_Request_Size(ft.face, &request)) fault("cannot be sized: " + freetypeFault(e));
}

std::string characterName(char32_t c) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

// Lays glyph bitmaps into the atlas row by row, a pixel apart.
class AtlasRows {
 public:
  explicit AtlasRows(std::vector<unsigned char>& coverage) : coverage_(coverage) {}
  // The top-left corner for a bitmap of w x h, or false when the atlas is full.
  bool place(int w, int h, int& x, int& y) {
    // Without this test a bitmap wider than a row would wrap to a new one and still cross the
    // right edge. 1021 is the widest that passes.
    if (w + 2 >= kAtlasSize) return false;
    // The new row starts below the tallest bitmap placed so far, so rows of uneven height never
    // overlap.
    if (x_ + w + 1 >= kAtlasSize) {
      y_ = bottom_;
      x_ = 1;
    }
    if (y_ + h + 1 >= kAtlasSize) return false;
    x = x_;
    y = y_;
    x_ += w + 1;
    bottom_ = std::max(bottom_, y_ + h + 1);
    return true;
  }
  // Goes row by row because the strides differ: pitch bytes in the bitmap, kAtlasSize in the
  // atlas. Needs a corner from place() and a positive pitch, which bakeGlyph() checks.
  void copy(const FT_Bitmap& bitmap, int x, int y) {
    for (unsigned row = 0; row < bitmap.rows; ++row)
      std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, bitmap.width,
                  coverage_.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(y) + row) * kAtlasSize + static_cast<std::size_t>(x)));
  }

 private:
  std::vector<unsigned char>& coverage_;
  // The next free corner and the top of the row to come. Starting at 1 leaves an empty pixel along
  // the left and top edges.
  int x_ = 1, y_ = 1, bottom_ = 1;
};

// The box is in atlas pixels with y down; xoff and yoff lead from the pen to its top left corner.
// All values are at kBakeSize.
struct BakedGlyph {
  float x0, y0, x1, y1, xoff, yoff, advance;
};

BakedGlyph bakeGlyph(FT_Face face, char32_t c, AtlasRows& atlas, const std::string& file) {
  auto fault = [&](const std::string& text) { throw ContentError(file, "", "the glyph of " + characterName(c) + " " + text); };
  // Unhinted, as the atlas is drawn at every size; a character without a glyph shows glyph 0.
  if (FT_Error e = FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
    fault("cannot be read: " + freetypeFault(e));
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) fault("is not an outline");
  // Measured before it is drawn: a hostile outline may span far more pixels than the atlas holds.
  FT_BBox box;
  FT_Outline_Get_CBox(&slot->outline, &box);
  // Outline units are 64ths of a pixel, widened outwards to whole pixels: xMin = -10 and xMax =
  // 650 give 11 - (-1) = 12.
  const double w = std::ceil(box.xMax / 64.0) - std::floor(box.xMin / 64.0), h = std::ceil(box.yMax / 64.0) - std::floor(box.yMin / 64.0);
  if (w + 2 >= kAtlasSize || h + 2 >= kAtlasSize)
    fault("is " + std::to_string(static_cast<long long>(w)) + " x " + std::to_string(static_cast<long long>(h)) +
          " pixels, larger than the atlas");
  if (FT_Error e = FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) fault("cannot be drawn: " + freetypeFault(e));
  const FT_Bitmap& bitmap = slot->bitmap;
  // copy() takes one byte per pixel and steps forward by pitch, so other layouts are refused. A
  // blank such as the space has no rows and passes.
  if (bitmap.rows > 0 && (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < static_cast<int>(bitmap.width)))
    fault("is not drawn as coverage");
  int x = 0, y = 0;
  if (!atlas.place(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), x, y))
    throw ContentError(file, "", "its glyphs do not fit the atlas");
  atlas.copy(bitmap, x, y);
  // bitmap_top counts upwards from the baseline and is negated as y runs down here. The advance is
  // 16.16 fixed point: 1835008 / 65536 = 28 pixels.
  return {float(x), float(y), float(x + static_cast<int>(bitmap.width)), float(y + static_cast<int>(bitmap.rows)), float(slot->bitmap_left),
          float(-slot->bitmap_top), static_cast<float>(slot->linearHoriAdvance) / 65536.0f};
}

}  // namespace

std::shared_ptr<Font> Font::load(const std::filesystem::path& file, const std::string& displayName) {
  const std::vector<unsigned char> bytes = caps::readCapped(file, caps::kFontBytes, "font");
  checkTableDirectory(bytes, file.string());
  // Declared after bytes, so it is destroyed before the memory its face reads from.
  FreeType ft;
  openFace(ft, bytes, file.string());
  auto font = std::make_shared<Font>();
  font->name_ = displayName;
  // Metrics become fractions of the ascender to descender height, so that multiplying by a text
  // size is enough. Ascender 1900 and descender -500 give 2400 units, an ascent of 0.79 and a
  // descent of 0.21.
  const float units = static_cast<float>(ft.face->ascender - ft.face->descender);
  font->ascent_ = ft.face->ascender / units;
  font->descent_ = -ft.face->descender / units;
  font->lineGap_ = ft.face->height / units;
  std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
  AtlasRows atlas(coverage);
  // Must run in code order without gaps, because find() indexes glyphs_ by c - kFirst: 'A' (65) is
  // entry 33.
  for (char32_t c = kFirst; c < static_cast<char32_t>(kFirst + kCount); ++c) {
    const BakedGlyph b = bakeGlyph(ft.face, c, atlas, file.string());
    font->glyphs_.push_back({b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.advance});
  }
  std::vector<std::uint8_t> rgba(coverage.size() * 4);
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = coverage[i];
    rgba[i * 4 + 3] = coverage[i];
  }
  font->atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize, std::move(rgba), displayName + " atlas");
  return font;
}

const std::shared_ptr<Font>& Font::fallback() {
  // Loaded on the first call and then shared. If load() throws, the static stays uninitialised and
  // the next call tries again.
  static const std::shared_ptr<Font> font =
      load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVuSans");
  return font;
}

const Font::Baked* Font::find(char32_t c) const {
  if (c < kFirst || c >= static_cast<char32_t>(kFirst + kCount)) return nullptr;
  return &glyphs_[c - kFirst];
}

bool Font::glyph(char32_t character, float size, float& penX, GlyphQuad& out) const {
  const Baked* b = find(character);
  float s = size / kBakeSize;
  if (!b) {
    // Entry 0 is the space. The quad in out is left untouched on this path.
    penX += glyphs_[0].advance * s;
    return false;
  }
  // Flips y to point up: yoff = -30 and a height of 36 at s = 0.5 give a bottom of -3 and a top of
  // 15.
  out.min = {penX + b->xoff * s, -(b->yoff + (b->y1 - b->y0)) * s};
  out.max = {penX + (b->xoff + (b->x1 - b->x0)) * s, -b->yoff * s};
  // The atlas is stored top row first and drawn with v = 1 at its top.
  out.uvMin = {b->x0 / kAtlasSize, 1 - b->y1 / kAtlasSize};
  out.uvMax = {b->x1 / kAtlasSize, 1 - b->y0 / kAtlasSize};
  penX += b->advance * s;
  // A blank glyph has moved the pen but has no area, so it reports false as well.
  return b->x1 > b->x0;
}

float Font::width(std::string_view line, float size) const {
  float pen = 0;
  GlyphQuad q;
  // nextCharacter() advances i by at least one byte, so the loop ends. The quad is discarded; only
  // the pen counts.
  for (std::size_t i = 0; i < line.size();) glyph(nextCharacter(line, i), size, pen, q);
  return pen;
}

// i must be below text.size(), as the first byte is read unchecked. A bad sequence skips a single
// byte, so decoding picks up again at the next sound character.
char32_t nextCharacter(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  // The high bits of the first byte tell how many bytes follow: 0xC3 >> 5 is 6, so one. A stray
  // continuation byte gives -1.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  // Also catches a sequence cut off by the end of the text; the added 1 keeps a plain ASCII byte
  // at the very end valid.
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return U'?';
  }
  // The mask drops the length bits. For C3 A9: 0xC3 & 0x1F = 3, then 3 << 6 | 0x29 = 0xE9.
  char32_t value = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char next = byte(i + static_cast<std::size_t>(k));
    if ((next >> 6) != 2) {
      ++i;
      return U'?';
    }
    value = (value << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return value;
}

namespace {
// Initialising this constant registers the loader before any code here asks for it; its value is
// not read in this namespace.
const bool fontLoader = AssetLoaders::add<Font>(
    [](const std::filesystem::path& file, const std::string& path) { return Font::load(file, path); });
}

}  // namespace gloam
