// The items' stand-in icons (see item_icons.h).
#include "item_icons.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "data/records/items.h"
#include "data/records/units.h"
#include "data/resources.h"
#include "data/sc_info.h"
#include "engine/io/files.h"
#include "pixel_picture.h"

namespace assets::item_icons {

namespace {

using C32 = eng::Color32;
// Draw places its shapes with literal coordinates meant for a 48 by 48 canvas, so changing this
// number resizes the frame and moves the letters but leaves the silhouettes where they are.
constexpr int kSize = 48;
constexpr const char* kFolder = "campaign/icons/";

// Tests pixel centres, hence the half added to x and y, so a disc at (24, 24) with radius 13 fills
// rows 11 to 36. Line and Arc are both built from these dabs.
void Disc(PixelPicture& p, float cx, float cy, float r, C32 c) {
  for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
    for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x)
      if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= r * r) p.Set(x, y, c);
}

// A stroke `width` pixels wide from one point to another.
void Line(PixelPicture& p, float x0, float y0, float x1, float y1, float width, C32 c) {
  const float len = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  // Two dabs per pixel of the longer axis, and at least one step so that t never divides by zero
  // when both ends coincide. The half steps matter for thin strokes: a dab of radius 0.5 centred
  // on whole coordinates reaches no pixel centre, while one at (20, 8.5) reaches two.
  const int steps = std::max(1, static_cast<int>(len * 2));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    Disc(p, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c);
  }
}

// An arc of the circle round (cx, cy) from angle a0 to a1 (radians, y down).
void Arc(PixelPicture& p, float cx, float cy, float r, float a0, float a1, float width, C32 c) {
  // The number of dabs is fixed, so a long arc spreads them out. The longest here, the bow's, runs
  // 18 * 2.2 = 39.6 pixels, about 0.6 between dabs; a much larger radius with a thin stroke would
  // leave gaps.
  for (int i = 0; i <= 64; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / 64;
    Disc(p, cx + r * std::cos(a), cy + r * std::sin(a), width / 2, c);
  }
}

// Letters of the pixel font, top left at (x, y), `scale` pixels a dot.
void Text(PixelPicture& p, const std::string& text, int x, int y, int scale, C32 ink) {
  for (size_t i = 0; i < text.size(); ++i) {
    // A glyph is read as 15 characters, three to a row and five rows, with '1' for ink. Each
    // letter advances four dots, which leaves one blank column between neighbours.
    const char* g = pixel_font::Glyph(text[i]);
    for (int gy = 0; gy < 5; ++gy)
      for (int gx = 0; gx < 3; ++gx)
        if (g[gy * 3 + gx] == '1') {
          const int px = x + (static_cast<int>(i) * 4 + gx) * scale, py = y + gy * scale;
          p.Fill(px, py, px + scale, py + scale, ink);
        }
  }
}

bool Has(const std::string& name, const char* word) {
  // Only the name is lowered, so the word must be given in lower case. It matches anywhere in the
  // name, even inside a longer word.
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return lower.find(word) != std::string::npos;
}

// The silhouettes, drawn in `ink` over the middle of the icon.
enum class Shape {
  // The position in this list becomes the first number in an icon's file name (Helmet 0, Sword 4),
  // so inserting or reordering entries renames the icons after them. Add new shapes at the end to
  // keep the old paths.
  Helmet, Armour, Boots, Shield, Sword, Axe, Spear, Mace, Bow, Crossbow, Javelin, ThrowingAxe, Horse, Food,
  Ram, Tower, Catapult, Ship, Crate, Table, Animal, Cart, FireStone, Rod, Horn, Book, Thing
};

// Both the file name and the picture start from this choice, so it must depend on nothing but the
// object itself.
Shape ShapeOf(const ClassObject& o) {
  switch (static_cast<EnumObjectType>(o.type)) {
    case EnumObjectType::Helmet: return Shape::Helmet;
    case EnumObjectType::Armour: return Shape::Armour;
    case EnumObjectType::Boots: return Shape::Boots;
    case EnumObjectType::Shields: return Shape::Shield;
    case EnumObjectType::Swords:
      // The first match wins: a name holding both "axe" and "hammer" is drawn as an axe. A name
      // with none of the words below stays a sword.
      if (Has(o.name, "axe")) return Shape::Axe;
      if (Has(o.name, "spear") || Has(o.name, "pike") || Has(o.name, "lance") || Has(o.name, "glaive") ||
          Has(o.name, "halberd") || Has(o.name, "fork") || Has(o.name, "naginata") || Has(o.name, "yari"))
        return Shape::Spear;
      if (Has(o.name, "mace") || Has(o.name, "hammer") || Has(o.name, "club") || Has(o.name, "flail") ||
          Has(o.name, "morning"))
        return Shape::Mace;
      return Shape::Sword;
    case EnumObjectType::Bows:
      // Within bows the second type picks the weapon, and any value other than 8, 9 or 10 falls
      // back to the plain bow.
      return o.type2 == 8 ? Shape::Crossbow : o.type2 == 9 ? Shape::Javelin : o.type2 == 10 ? Shape::ThrowingAxe : Shape::Bow;
    case EnumObjectType::Horses: return Shape::Horse;
    case EnumObjectType::Food: return Shape::Food;
    case EnumObjectType::Rams: return Shape::Ram;
    case EnumObjectType::Siege_towers: return Shape::Tower;
    case EnumObjectType::Catapults: return Shape::Catapult;
    case EnumObjectType::Ships: return Shape::Ship;
    case EnumObjectType::Resources: return Shape::Crate;
    case EnumObjectType::Furniture: return Shape::Table;
    case EnumObjectType::Animals: return Shape::Animal;
    case EnumObjectType::Caravan: return Shape::Cart;
    case EnumObjectType::Fire_stones: return Shape::FireStone;
    case EnumObjectType::Fishing_rods: return Shape::Rod;
    case EnumObjectType::Horns_hooves: return Shape::Horn;
    case EnumObjectType::Books: return Shape::Book;
    default: return Shape::Thing;
  }
}

// The background by kind: armour brown, arms steel blue, goods green, engines ochre.
C32 Ground(Shape s) {
  switch (s) {
    case Shape::Helmet: case Shape::Armour: case Shape::Boots: case Shape::Shield: return {92, 70, 52, 255};
    case Shape::Sword: case Shape::Axe: case Shape::Spear: case Shape::Mace: return {52, 66, 92, 255};
    case Shape::Bow: case Shape::Crossbow: case Shape::Javelin: case Shape::ThrowingAxe: return {50, 84, 70, 255};
    case Shape::Horse: case Shape::Animal: case Shape::Cart: return {96, 80, 46, 255};
    case Shape::Food: case Shape::Crate: case Shape::Table: case Shape::Horn: return {62, 88, 44, 255};
    case Shape::Ram: case Shape::Tower: case Shape::Catapult: case Shape::Ship: case Shape::FireStone:
      return {104, 84, 40, 255};
    // Rods, books and plain things end up here, as would a new shape not listed above.
    default: return {70, 64, 80, 255};
  }
}

// Expects an empty picture of its own, since some shapes clear part of what they drew. Later
// strokes cover earlier ones, so the order within a case decides what lies on top.
void Draw(PixelPicture& p, Shape s, C32 ink, C32 dark) {
  switch (s) {
    case Shape::Helmet:
      Disc(p, 24, 24, 13, ink);
      // Cuts the disc down to a dome with clear colour. Icon skips pixels of zero alpha, so the
      // ground shows below the rim instead of a hole.
      p.Fill(8, 24, 40, 40, C32{0, 0, 0, 0});
      p.Fill(10, 24, 38, 28, ink);
      p.Fill(22, 24, 26, 34, ink);  // the nose guard
      break;
    case Shape::Armour:
      p.Fill(12, 10, 36, 16, ink);  // the shoulders
      p.Fill(15, 16, 33, 38, ink);
      p.Fill(9, 12, 13, 26, ink);
      p.Fill(35, 12, 39, 26, ink);
      p.Fill(21, 10, 27, 14, dark);  // the neck
      p.Fill(15, 30, 33, 32, dark);  // the belt
      break;
    case Shape::Boots:
      p.Fill(14, 8, 24, 34, ink);
      p.Fill(14, 30, 36, 38, ink);
      p.Fill(14, 12, 24, 14, dark);
      break;
    case Shape::Shield:
      Disc(p, 24, 20, 13, ink);
      for (int y = 20; y < 42; ++y) {
        // Tapers the lower part to a point: half the width is 13 at row 20 and 13 - 21 * 13 / 22 =
        // 1 at row 41. Multiplying before the integer division keeps the slope gradual.
        const int half = std::max(0, 13 - (y - 20) * 13 / 22);
        p.Fill(24 - half, y, 24 + half, y + 1, ink);
      }
      Disc(p, 24, 22, 4, dark);  // the boss
      break;
    case Shape::Sword:
      Line(p, 13, 35, 35, 11, 4, ink);
      // Runs nearly at right angles to the blade and crosses it just above the grip.
      Line(p, 10, 28, 20, 38, 3, ink);  // the guard
      Line(p, 9, 39, 13, 35, 3, dark);   // the grip
      break;
    case Shape::Axe:
      Line(p, 14, 40, 30, 10, 3, dark);
      Arc(p, 26, 15, 9, -0.6f, 1.9f, 5, ink);
      break;
    case Shape::Spear:
      Line(p, 10, 40, 34, 12, 2.5f, dark);
      Line(p, 33, 13, 40, 6, 5, ink);
      break;
    case Shape::Mace:
      Line(p, 12, 40, 28, 18, 3, dark);
      Disc(p, 31, 15, 7, ink);
      for (int k = 0; k < 6; ++k) {
        // 1.047 is about a third of pi, so the six studs sit 60 degrees apart. Centred 8 pixels
        // out with radius 2, they stand 3 pixels proud of the head.
        const float a = static_cast<float>(k) * 1.047f;
        Disc(p, 31 + 8 * std::cos(a), 15 + 8 * std::sin(a), 2, ink);
      }
      break;
    case Shape::Bow:
      // At 1.1 radians either way the arc ends near (20, 8) and (20, 40), which are the ends of
      // the string below. Change the two together.
      Arc(p, 12, 24, 18, -1.1f, 1.1f, 3, ink);
      Line(p, 20, 8, 20, 40, 1, dark);  // the string
      break;
    case Shape::Crossbow:
      Line(p, 24, 10, 24, 40, 4, ink);  // the stock
      // With y down, negative angles lie above the centre, so this is the upper part of the
      // circle. Its ends fall near (12, 17) and (36, 17), where the string is tied.
      Arc(p, 24, 24, 14, -2.6f, -0.55f, 3, ink);
      Line(p, 12, 17, 36, 17, 1, dark);
      break;
    case Shape::Javelin:
      for (int k = 0; k < 3; ++k) {
        // The third javelin is shifted by 12, which puts its tip at x = 46; with a stroke radius
        // of 2 that just reaches the icon's edge.
        const float o = static_cast<float>(k) * 6;
        Line(p, 8 + o, 40, 30 + o, 10, 2, dark);
        Line(p, 29 + o, 11, 34 + o, 5, 4, ink);
      }
      break;
    case Shape::ThrowingAxe:
      for (int k = 0; k < 2; ++k) {
        const float o = static_cast<float>(k) * 10;
        Line(p, 10 + o, 40, 20 + o, 16, 3, dark);
        Arc(p, 18 + o, 18, 6, -0.8f, 1.6f, 4, ink);
      }
      break;
    case Shape::Horse:
      p.Fill(10, 20, 34, 30, ink);  // the body
      Line(p, 32, 22, 38, 10, 5, ink);  // the neck
      p.Fill(36, 8, 44, 14, ink);  // the head
      for (int x : {11, 17, 27, 31}) p.Fill(x, 30, x + 3, 42, ink);
      Line(p, 10, 22, 5, 32, 2, dark);  // the tail
      break;
    case Shape::Food:
      Disc(p, 24, 26, 13, ink);
      // The same trick as the helmet: the lower half of the disc is cleared and a flat-bottomed
      // block put in its place.
      p.Fill(10, 26, 38, 40, C32{0, 0, 0, 0});
      p.Fill(11, 26, 37, 36, ink);
      for (int x : {17, 24, 31}) Line(p, x - 2.0f, 18, x + 2.0f, 24, 1.5f, dark);  // the cuts of a loaf
      break;
    case Shape::Ram:
      p.Fill(6, 20, 38, 28, ink);
      p.Fill(36, 18, 44, 30, dark);  // the iron head
      for (int x : {12, 30}) Disc(p, static_cast<float>(x), 34, 5, dark);
      break;
    case Shape::Tower:
      p.Fill(14, 12, 34, 42, ink);
      for (int x = 14; x < 34; x += 6) p.Fill(x, 6, x + 4, 12, ink);
      p.Fill(21, 32, 27, 42, dark);
      break;
    case Shape::Catapult:
      p.Fill(8, 34, 40, 38, ink);
      Line(p, 16, 34, 36, 10, 3, ink);
      Disc(p, 36, 10, 4, dark);
      for (int x : {12, 36}) Disc(p, static_cast<float>(x), 39, 4, dark);
      break;
    case Shape::Ship:
      // The hull loses a pixel on each side per row, from 36 wide at the top to 22 at the bottom.
      for (int y = 30; y < 38; ++y) p.Fill(6 + (y - 30), y, 42 - (y - 30), y + 1, dark);
      p.Fill(23, 6, 25, 30, dark);
      // The sail's left edge stays on the mast while the right one slopes out, from 2 pixels wide
      // at row 8 to 15 at row 27.
      for (int y = 8; y < 28; ++y) p.Fill(25, y, 25 + (y - 8) * 14 / 20 + 2, y + 1, ink);
      break;
    case Shape::Crate:
      p.Fill(10, 12, 38, 38, ink);
      Line(p, 11, 13, 37, 37, 2, dark);
      Line(p, 37, 13, 11, 37, 2, dark);
      p.Fill(10, 12, 38, 14, dark);
      break;
    case Shape::Table:
      p.Fill(8, 16, 40, 21, ink);
      for (int x : {10, 35}) p.Fill(x, 21, x + 3, 38, ink);
      break;
    case Shape::Animal:
      p.Fill(10, 20, 34, 30, ink);
      Disc(p, 37, 20, 6, ink);
      for (int x : {12, 18, 26, 31}) p.Fill(x, 30, x + 3, 38, ink);
      break;
    case Shape::Cart:
      p.Fill(8, 16, 40, 28, ink);
      for (int x : {15, 33}) {
        Disc(p, static_cast<float>(x), 33, 7, dark);
        Disc(p, static_cast<float>(x), 33, 3, ink);
      }
      Line(p, 40, 24, 46, 20, 2, dark);
      break;
    case Shape::FireStone:
      Disc(p, 24, 30, 10, dark);
      for (int k = 0; k < 3; ++k) Line(p, 18.0f + 6 * k, 22, 20.0f + 6 * k, 8, 4, ink);
      break;
    case Shape::Rod:
      Line(p, 8, 42, 38, 8, 2, dark);
      Line(p, 38, 8, 38, 34, 1, ink);
      Disc(p, 38, 36, 2.5f, ink);
      break;
    case Shape::Horn:
      // Two arcs on the same path: the narrow dark one leaves a band of ink on either side. They
      // run from just below the centre round to its left.
      Arc(p, 28, 14, 16, 1.6f, 3.0f, 6, ink);
      Arc(p, 28, 14, 16, 1.6f, 3.0f, 2, dark);
      break;
    case Shape::Book:
      p.Fill(12, 10, 36, 38, ink);
      p.Fill(12, 10, 16, 38, dark);  // the spine
      for (int y : {18, 24}) p.Fill(20, y, 32, y + 2, dark);
      break;
    case Shape::Thing:
      Disc(p, 24, 24, 11, ink);
      break;
  }
}

// The grade of "Longsword (masterwork)": 0 plain, 1 fine, 2 masterwork, 3 royal.
int Grade(const std::string& name) {
  // The brackets are part of the match, so "Royal sword" is still plain. The result indexes the
  // frame colours in Icon, which needs an entry for each grade.
  if (Has(name, "(royal)")) return 3;
  if (Has(name, "(masterwork)")) return 2;
  if (Has(name, "(fine)")) return 1;
  return 0;
}

// The first letters of the name's words before its grade, at most three ("Arming sword" AS).
std::string Initials(const std::string& name) {
  std::string out;
  bool start = true;
  for (char ch : name) {
    if (ch == '(') break;
    const bool letter = std::isalpha(static_cast<unsigned char>(ch)) != 0;
    if (letter && start && out.size() < 3) out += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Any character that is not a letter starts a new word, except the apostrophe: "Knight's
    // spear" gives KS rather than KSS, and "Two-handed sword" gives THS.
    start = !letter && ch != '\'';
  }
  // Letters the pixel font lacks show as blanks; a J reads as I.
  for (char& ch : out)
    if (ch == 'J') ch = 'I';
  return out;
}

// Uses nothing of the object beyond its shape, grade and initials, the same three that IconPath
// puts in the file name. Anything else that changed the picture would have to join that key, or
// objects sharing a file would all show the first one's look.
PixelPicture Icon(const ClassObject& o) {
  PixelPicture p(kSize, kSize);
  const Shape s = ShapeOf(o);
  const C32 ground = Ground(s);
  p.Fill(0, 0, kSize, kSize, ground);
  static const C32 kFrames[4] = {{30, 28, 26, 255}, {200, 204, 210, 255}, {232, 188, 60, 255}, {170, 80, 200, 255}};
  const C32 frame = kFrames[Grade(o.name)];
  // A plain object gets a thin dark edge; the graded ones get a coloured edge twice as thick.
  const int thick = Grade(o.name) == 0 ? 1 : 2;
  p.Fill(0, 0, kSize, thick, frame);
  p.Fill(0, kSize - thick, kSize, kSize, frame);
  p.Fill(0, 0, thick, kSize, frame);
  p.Fill(kSize - thick, 0, kSize, kSize, frame);
  const C32 ink{236, 228, 210, 255}, dark{40, 34, 30, 255};
  PixelPicture shape(kSize, kSize);
  Draw(shape, s, ink, dark);
  // Four bytes a pixel, alpha last. Drawn pixels replace the ground outright, and the frame too
  // where a shape reaches it; there is no blending.
  for (size_t i = 0; i < shape.px.size(); i += 4)
    if (shape.px[i + 3] != 0) std::copy(shape.px.begin() + static_cast<std::ptrdiff_t>(i),
                                        shape.px.begin() + static_cast<std::ptrdiff_t>(i + 4),
                                        p.px.begin() + static_cast<std::ptrdiff_t>(i));
  const std::string letters = Initials(o.name);
  // The plate grows leftward with the text: three letters take columns 32 to 45, with the text
  // starting at 33. It is drawn after the silhouette so the letters stay readable over it.
  p.Fill(kSize - 4 - 4 * static_cast<int>(letters.size()), kSize - 9, kSize - 2, kSize - 2, C32{0, 0, 0, 150});
  Text(p, letters, kSize - 3 - 4 * static_cast<int>(letters.size()), kSize - 8, 1, C32{255, 255, 255, 255});
  return p;
}

}  // namespace

std::string IconPath(const ClassObject& o) {
  // Objects that would look alike share one file: the kind, the grade and the initials.
  std::string key = std::to_string(static_cast<int>(ShapeOf(o))) + "_" + std::to_string(Grade(o.name));
  const std::string letters = Initials(o.name);
  if (!letters.empty()) key += "_" + letters;
  return std::string(kFolder) + key;
}

// Gives a path to every object that has no image yet and leaves existing images alone. Run it
// before Write, which passes over objects without an image. Slot 0 is skipped in both.
void Link(sc_info& in) {
  for (size_t i = 1; i < in.objects.size(); ++i) {
    ClassObject* o = in.objects[i].get();
    if (!o || o->image_res) continue;
    o->image_res = std::make_shared<ResourcesTexture>();
    o->image_res->path = IconPath(*o);
  }
}

bool Write(const sc_info& in, const std::filesystem::path& content_dir) {
  bool ok = true;
  // A path is entered before its file is written, so the first object with that path supplies the
  // picture and a failed write is not tried again by a later one.
  std::set<std::string> written;
  std::filesystem::create_directories(content_dir / kFolder);
  for (size_t i = 1; i < in.objects.size(); ++i) {
    const ClassObject* o = in.objects[i].get();
    if (!o || !o->image_res) continue;
    const std::string& path = o->image_res->path;
    // Pictures of their own are written by their makers; a shared icon once.
    if (path.rfind(kFolder, 0) != 0 || !written.insert(path).second) continue;
    const std::string png = Icon(*o).Png();
    // The write stands before "&& ok" so that it still runs after an earlier failure; one bad file
    // makes the result false but does not stop the rest.
    ok = eng::File::WriteBytes(content_dir / (path + ".png"), {reinterpret_cast<const uint8_t*>(png.data()), png.size()}) &&
         ok;
  }
  return ok;
}

}  // namespace assets::item_icons
