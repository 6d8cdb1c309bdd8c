/*
 * Measures, wraps and rasterises UTF-8 text through SDL_ttf. A public call resolves font, size and
 * style to a Face; LineWidth then splits a line into runs of one font, prepares each and adds up
 * their widths. Wrapping and Render work from those same runs, so text is measured the way it is
 * drawn. Opened fonts, line widths and wrap results sit in one process-wide State without a lock,
 * so calls must not overlap between threads. If no font opens, sizes are estimated and bitmaps
 * stay fully transparent.
 */
#include "engine/text/text.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/core/log.h"

namespace eng::Text {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Tried in order for glyphs the main font lacks: Chinese and Japanese, then Thai.
constexpr const char* kFallbacks[] = {
    kDejaVu,
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/tlwg/Garuda.ttf",
};
// Caches are dropped whole when they grow past this; texts repeat every frame, so they
// refill with what is on screen.
constexpr size_t kCacheLimit = 20000;

struct State {
  bool init_tried = false;
  bool init_ok = false;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;  // null: failed to open
  std::unordered_map<std::string, float> widths;
  // Spans are byte offsets, not views, so a cached result fits any later text with equal content.
  std::unordered_map<std::string, std::vector<Span>> wraps;
};

State& S() {
  static State* s = new State();  // never destroyed: fonts may be used until exit
  return *s;
}

bool EnsureInit() {
  State& s = S();
  if (!s.init_tried) {
    // Set before the attempt, so a failed start is logged once and not tried again.
    s.init_tried = true;
    s.init_ok = TTF_WasInit() || TTF_Init() == 0;
    if (!s.init_ok) LogError(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
  }
  return s.init_ok;
}

TTF_Font* Open(const std::string& file, int size, FontStyle style) {
  if (!EnsureInit()) return nullptr;
  // Style is part of the key because TTF_SetFontStyle changes the font object itself; a shared
  // handle would carry bold over into normal text.
  auto key = std::make_tuple(file, size, static_cast<int>(style));
  auto& fonts = S().fonts;
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file.c_str(), size);
  if (!f) {
    LogOnce(LogLevel::Warning, "text: cannot open font " + file + ": " + TTF_GetError());
  } else {
    int bits = TTF_STYLE_NORMAL;
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) bits |= TTF_STYLE_BOLD;
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) bits |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, bits);
  }
  // Failures are stored too, as null, so a missing file is not opened again each time text is
  // measured.
  fonts.emplace(key, f);
  return f;
}

// What one call measures or draws with.
struct Face {
  std::string file;  // of the main font
  int size = kDefaultSize;
  FontStyle style = FontStyle::Normal;
  TTF_Font* main = nullptr;  // null: no font at all, metrics are estimated
};

Face Resolve(const Font* font, int size, FontStyle style) {
  Face f;
  f.size = size > 0 ? size : kDefaultSize;
  f.style = style;
  f.file = font && !font->file.empty() ? font->file : kDejaVu;
  f.main = Open(f.file, f.size, style);
  if (!f.main && f.file != kDejaVu) {
    // The file must name the font really in use: it goes into the cache keys and tells FontFor
    // which fallback to skip.
    f.file = kDejaVu;
    f.main = Open(f.file, f.size, style);
  }
  return f;
}

// Decodes one code point and advances; a bad byte counts as one U+FFFD.
char32_t Next(std::string_view s, size_t& i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = b(i);
  // The high bits of the lead byte give the number of bytes that follow: 0xC3 gives 1, 0xE4 gives
  // 2, 0xF0 gives 3. A stray continuation byte such as 0x80 gives -1.
  const int extra = b0 < 0x80 ? 0 : (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
  if (extra <= 0) {
    ++i;
    return extra == 0 ? b0 : 0xFFFD;
  }
  // Keeps the payload bits of the lead byte. For C3 A9 the mask is 0x1F, which leaves 3; then (3
  // << 6) | 0x29 makes 0xE9.
  char32_t cp = b0 & (0x7F >> (extra + 1));
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= s.size() || (b(i + k) & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so a valid character right after a cut-off sequence is
      // still decoded.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

bool IsArabic(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
         (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// A stretch of one line drawn with one font.
struct Run {
  TTF_Font* font = nullptr;
  // Byte offsets into the line given to Runs, end exclusive.
  size_t begin = 0, end = 0;
  bool arabic = false;
};

TTF_Font* FontFor(const Face& face, char32_t c) {
  // The main font must not be null here; LineWidth and Render return before asking for runs
  // without one. Control characters stay with it, so a tab does not open fallback fonts.
  if (c < 0x20 || TTF_GlyphIsProvided32(face.main, c)) return face.main;
  for (const char* file : kFallbacks) {
    if (face.file == file) continue;
    TTF_Font* f = Open(file, face.size, face.style);
    if (f && TTF_GlyphIsProvided32(f, c)) return f;
  }
  return face.main;  // drawn as the main font's missing-glyph box
}

// Runs break where the font changes and around Arabic words, which are shaped on their own.
std::vector<Run> Runs(const Face& face, std::string_view line) {
  std::vector<Run> runs;
  for (size_t i = 0; i < line.size();) {
    const size_t at = i;
    const char32_t c = Next(line, i);
    TTF_Font* f = FontFor(face, c);
    const bool arabic = IsArabic(c);
    // If the main font lacks a 3-byte Chinese character, that character between "a" and "b" gives
    // the runs [0,1), [1,4) and [4,5).
    if (runs.empty() || runs.back().font != f || runs.back().arabic != arabic) runs.push_back({f, at, at, arabic});
    runs.back().end = i;
  }
  return runs;
}

// Arabic is stored reversed (drawn left to right as stored). Each Arabic stretch goes back
// to reading order and is shaped right to left, so its letters join and land where the
// stored text put them; everything else is drawn as stored.
std::string PrepareRun(const Run& r, std::string_view line) {
  std::string_view piece = line.substr(r.begin, r.end - r.begin);
  // Script and direction are settings on the cached font object, so both are set for each run, and
  // the result must be measured or drawn before another run is prepared with the same font.
  TTF_SetFontScriptName(r.font, r.arabic ? "Arab" : "Zzzz");
  TTF_SetFontDirection(r.font, r.arabic ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  if (!r.arabic) return std::string(piece);
  std::vector<std::string_view> points;
  for (size_t i = 0; i < piece.size();) {
    const size_t at = i;
    Next(piece, i);
    points.push_back(piece.substr(at, i - at));
  }
  std::string out;
  out.reserve(piece.size());
  // Reversed by code point, not by byte, so each UTF-8 sequence stays whole: D8 A7 D9 84 becomes
  // D9 84 D8 A7.
  for (auto it = points.rbegin(); it != points.rend(); ++it) out.append(*it);
  return out;
}

// The text comes last, so a separator character inside it cannot be mistaken for the end of a
// field.
std::string Key(const Face& f, std::string_view text, float extra = 0) {
  std::string k = f.file;
  k += '\x1f';
  k += std::to_string(f.size);
  k += '\x1f';
  k += std::to_string(static_cast<int>(f.style));
  k += '\x1f';
  if (extra != 0) k += std::to_string(extra);
  k += '\x1f';
  k.append(text);
  return k;
}

size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) Next(s, i);
  return n;
}

// Width of one line (no '\n' inside).
float LineWidth(const Face& face, std::string_view line) {
  if (line.empty()) return 0;
  // Without a font each code point counts as half the size, rounded: at size 13 that is 7, so
  // "abc" is 21 wide.
  if (!face.main) return std::round(face.size * 0.5f) * static_cast<float>(CodePoints(line));
  State& s = S();
  std::string key = Key(face, line);
  if (auto it = s.widths.find(key); it != s.widths.end()) return it->second;
  int total = 0;
  for (const Run& r : Runs(face, line)) {
    const std::string piece = PrepareRun(r, line);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(r.font, piece.c_str(), &w, &h) == 0) total += w;
  }
  // Checked before the insert, so the newest entry survives a clear and the map holds at most
  // kCacheLimit + 1 entries.
  if (s.widths.size() > kCacheLimit) s.widths.clear();
  s.widths.emplace(std::move(key), static_cast<float>(total));
  return static_cast<float>(total);
}

float FaceLineHeight(const Face& face) {
  if (!face.main) return std::round(face.size * 1.2f);
  return static_cast<float>(TTF_FontLineSkip(face.main));
}

void WrapParagraph(const Face& face, std::string_view text, size_t begin, size_t end, float max_width,
                   std::vector<Span>& out) {
  // Fills lines greedily with whole words. Each try measures from the start of the line, because
  // word widths alone would leave out the spaces between them.
  const auto width = [&](size_t a, size_t b) { return LineWidth(face, text.substr(a, b - a)); };
  size_t start = begin;
  do {
    // pos is where the next word is looked for, line_end the end of the last word that fitted, and
    // resume the start of the following line.
    size_t pos = start, line_end = start, resume = end;
    bool any = false;
    while (true) {
      size_t word_end = pos;
      while (word_end < end && text[word_end] != ' ') Next(text, word_end);
      if (width(start, word_end) > max_width) {
        if (any) {
          // For "aa bb cc" with room for five equal letters, "cc" overflows with pos at 6: this
          // line is [0,5) and the next starts at 6.
          resume = pos;
          break;
        }
        // One word wider than the line: break it where it overflows (scripts without
        // spaces take this path line by line).
        size_t k = start, fit = start;
        while (k < word_end) {
          size_t n = k;
          Next(text, n);
          // The test on fit lets the first code point through even if it alone is too wide. Each
          // line then takes at least one character, without which the outer loop would never end.
          if (fit > start && width(start, n) > max_width) break;
          fit = k = n;
        }
        line_end = fit;
        resume = fit;
        break;
      }
      any = true;
      line_end = word_end;
      size_t after = word_end;
      while (after < end && text[after] == ' ') ++after;
      pos = after;
      if (pos >= end) {
        // Spaces at the end of the paragraph are consumed here but stay outside the span, since
        // line_end still marks the last word.
        resume = end;
        break;
      }
    }
    out.push_back({start, line_end, width(start, line_end)});
    start = resume;
  } while (start < end);
}

// The byte where the code point ending at `at` starts.
size_t Prev(std::string_view s, size_t at) {
  if (at == 0) return 0;
  size_t i = at - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80 && at - i < 4) --i;
  return i;
}

bool HasArabic(std::string_view text, size_t begin, size_t end) {
  for (size_t i = begin; i < end;)
    if (IsArabic(Next(text, i))) return true;
  return false;
}

// Arabic is stored reversed, so its reading starts at the right: the first line is the
// paragraph's end, filled leftwards.
void WrapParagraphRtl(const Face& face, std::string_view text, size_t begin, size_t end, float max_width,
                      std::vector<Span>& out) {
  const auto width = [&](size_t a, size_t b) { return LineWidth(face, text.substr(a, b - a)); };
  // The exclusive right edge of the current line. It moves down towards begin, so the spans come
  // out with falling offsets.
  size_t stop = end;
  do {
    size_t pos = stop, line_begin = stop, resume = begin;
    bool any = false;
    while (true) {
      size_t word_begin = pos;
      while (word_begin > begin && text[word_begin - 1] != ' ') word_begin = Prev(text, word_begin);
      if (width(word_begin, stop) > max_width) {
        if (any) {
          // For "aa bb cc" with room for five equal letters, the first line is [3,8); "aa" does
          // not fit with pos at 2, so the second line is [0,2).
          resume = pos;
          break;
        }
        size_t k = stop, fit = stop;
        while (k > word_begin) {
          const size_t n = Prev(text, k);
          // As in WrapParagraph, one code point is taken even if it is too wide, so stop moves on
          // every line.
          if (fit < stop && width(n, stop) > max_width) break;
          fit = k = n;
        }
        line_begin = fit;
        resume = fit;
        break;
      }
      any = true;
      line_begin = word_begin;
      size_t before = word_begin;
      while (before > begin && text[before - 1] == ' ') --before;
      pos = before;
      if (pos <= begin) {
        resume = begin;
        break;
      }
    }
    out.push_back({line_begin, stop, width(line_begin, stop)});
    stop = resume;
  } while (stop > begin);
}

}  // namespace

const char* DefaultFontFile() { return kDejaVu; }

std::vector<Span> WrapSpans(const Font* font, int size, FontStyle style, std::string_view utf8, float max_width) {
  const Face face = Resolve(font, size, style);
  State& s = S();
  // Every width of zero or less becomes -1, so all requests without wrapping share one entry.
  std::string key = Key(face, utf8, max_width > 0 ? max_width : -1);
  if (auto it = s.wraps.find(key); it != s.wraps.end()) return it->second;
  std::vector<Span> out;
  size_t p = 0;
  while (true) {
    size_t nl = utf8.find('\n', p);
    size_t e = nl == std::string_view::npos ? utf8.size() : nl;
    // A '\r' before the '\n' or at the end of the text is kept out of the span and so is not
    // measured.
    size_t content_end = e > p && utf8[e - 1] == '\r' ? e - 1 : e;
    // An empty paragraph still gives one span of width 0, so blank lines count towards the height
    // in Measure.
    if (max_width <= 0 || content_end == p)
      out.push_back({p, content_end, LineWidth(face, utf8.substr(p, content_end - p))});
    else if (HasArabic(utf8, p, content_end))
      WrapParagraphRtl(face, utf8, p, content_end, max_width, out);
    else
      WrapParagraph(face, utf8, p, content_end, max_width, out);
    if (nl == std::string_view::npos) break;
    // After a final '\n' this equals the text size, and the next pass adds one empty line: "a\n"
    // has two lines.
    p = nl + 1;
  }
  if (s.wraps.size() > kCacheLimit) s.wraps.clear();
  s.wraps.emplace(std::move(key), out);
  return out;
}

std::vector<Line> Wrap(const Font* font, int size, FontStyle style, std::string_view utf8, float max_width) {
  const float h = LineHeight(font, size, style);
  std::vector<Line> lines;
  for (const Span& sp : WrapSpans(font, size, style, utf8, max_width))
    lines.push_back({std::string(utf8.substr(sp.begin, sp.end - sp.begin)), sp.width, h});
  return lines;
}

Vector2 Measure(const Font* font, int size, FontStyle style, std::string_view utf8) {
  const auto spans = WrapSpans(font, size, style, utf8, 0);
  float w = 0;
  for (const Span& sp : spans) w = std::max(w, sp.width);
  return {w, LineHeight(font, size, style) * static_cast<float>(spans.size())};
}

float LineHeight(const Font* font, int size, FontStyle style) { return FaceLineHeight(Resolve(font, size, style)); }

Bitmap Render(const Font* font, int size, FontStyle style, std::string_view utf8) {
  const Face face = Resolve(font, size, style);
  // Without a '\n', find returns npos, and min turns that into the whole length.
  std::string_view line = utf8.substr(0, std::min(utf8.find('\n'), utf8.size()));
  Bitmap bm;
  bm.width = static_cast<int>(std::ceil(LineWidth(face, line)));
  bm.height = static_cast<int>(FaceLineHeight(face));
  bm.pixels.assign(static_cast<size_t>(bm.width) * bm.height * 4, 0);
  // Transparent pixels are white too, so blending between neighbouring pixels does not darken the
  // glyph edges.
  for (size_t i = 0; i < bm.pixels.size(); i += 4) bm.pixels[i] = bm.pixels[i + 1] = bm.pixels[i + 2] = 255;
  if (!face.main || line.empty()) return bm;
  const int ascent = TTF_FontAscent(face.main);
  int x0 = 0;
  for (const Run& r : Runs(face, line)) {
    const std::string piece = PrepareRun(r, line);
    int advance = 0, h = 0;
    // The next run is placed by this measured width, not by the surface width, which keeps
    // positions in step with the sum in LineWidth.
    TTF_SizeUTF8(r.font, piece.c_str(), &advance, &h);
    SDL_Surface* raw = TTF_RenderUTF8_Blended(r.font, piece.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) continue;
    // In this format each pixel is one 32-bit value with alpha in its top byte, which the shift by
    // 24 below relies on.
    SDL_Surface* surf = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!surf) continue;
    // Runs in other fonts sit on the main font's baseline.
    const int y0 = ascent - TTF_FontAscent(r.font);
    SDL_LockSurface(surf);
    for (int y = 0; y < surf->h; ++y) {
      const int ty = y0 + y;
      // A fallback font with a larger ascent starts above the bitmap: with ascents 12 and 15, y0
      // is -3 and the first three rows are cut off.
      if (ty < 0 || ty >= bm.height) continue;
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surf->pixels) + y * surf->pitch);
      for (int x = 0; x < surf->w; ++x) {
        const int tx = x0 + x;
        if (tx < 0 || tx >= bm.width) continue;
        const uint8_t a = static_cast<uint8_t>(row[x] >> 24);
        uint8_t& dst = bm.pixels[(static_cast<size_t>(ty) * bm.width + tx) * 4 + 3];
        // Glyphs of neighbouring runs can overlap; the stronger coverage wins, so transparent
        // pixels of a later run do not erase earlier ones.
        dst = std::max(dst, a);
      }
    }
    SDL_UnlockSurface(surf);
    SDL_FreeSurface(surf);
    x0 += advance;
  }
  return bm;
}

}  // namespace eng::Text
