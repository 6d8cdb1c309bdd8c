// Text and colour, numbers and draws, anchors, time, delayed calls and child objects.
#include <cstdint>
#include <cstdio>

#include "data/functions.h"
#include "engine/assets/resources.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/io/utf.h"

using eng::Color;
using eng::Vector2;

// ---- text and colour ----

Color Functions::GetColorHealth(int health, int health_max) {
  // Without a maximum the percentage is undefined; such a bar reads as empty.
  if (health_max == 0) return Color::red();
  // Worked in whole percent: 1 of 3 is 33 and yellow, 20 of 100 is red, 66 and above is green.
  int p = eng::Mathf::SaturateToInt(static_cast<float>(health) / static_cast<float>(health_max) * 100.0f);
  if (p <= 32) return Color::red();
  if (p < 66) return Color::yellow();
  return Color::green();
}

std::string Functions::GetColorTeg(const Color& color) {
  eng::Color32 c(color);
  // One '#', eight hex digits and the closing zero fill the buffer exactly.
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  return buf;
}

// The text goes in as it is, so tags inside it stay active; pass foreign text through
// EscapeRichText first if it should show literally.
std::string Functions::GetColorText(const std::string& text, const Color& color) {
  return "<color=" + GetColorTeg(color) + ">" + text + "</color>";
}

namespace {
// Opens and closes at once: the '<' before it cannot start a tag, and it shows nothing.
constexpr std::string_view kTagBreak = "<color=#0000></color>";
}  // namespace

// Puts the break behind each '<', so "a<b" keeps its visible characters but opens no tag. A second
// pass changes nothing: a break already behind a '<' is copied once and jumped over, and its own
// '<' characters are not examined.
std::string Functions::EscapeRichText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] != '<') continue;
    out += kTagBreak;
    // Already broken: keep the break once.
    if (std::string_view(text).substr(i + 1).starts_with(kTagBreak)) i += kTagBreak.size();
  }
  return out;
}

std::string Functions::InvertText(const std::string& text) { return eng::ReverseUtf16(text); }

namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    // Continues behind the inserted text, so a replacement containing the pattern is not replaced
    // again. The pattern must not be empty, since an empty one matches at every position.
    at += to.size();
  }
  return text;
}

}  // namespace

// Swaps the masculine adjective endings for those of the gender: "новый" becomes "новая" for
// Feminine and "синий" becomes "синее" for Neuter. Each occurrence in the text is replaced, and
// any other gender returns the text as it came.
std::string Functions::GenderText(const std::string& text, EnumGender gender) {
  const char* ending[3];
  switch (gender) {
    case EnumGender::Feminine:
      ending[0] = "ая", ending[1] = "ая", ending[2] = "ая";
      break;
    case EnumGender::Neuter:
      ending[0] = "ое", ending[1] = "ее", ending[2] = "ое";
      break;
    case EnumGender::Plural:
      ending[0] = "ые", ending[1] = "ие", ending[2] = "ые";
      break;
    default:
      return text;
  }
  // The three passes cannot disturb each other, because no inserted ending contains a pattern that
  // a later pass looks for.
  std::string out = ReplaceAll(text, "ый", ending[0]);
  out = ReplaceAll(std::move(out), "ий", ending[1]);
  return ReplaceAll(std::move(out), "ой", ending[2]);
}

// Only the first character of the separator splits; the rest is ignored. With ";" the text "a;;b"
// gives "a", an empty piece and "b".
std::vector<std::string> Functions::SplitString(const std::string& text, const std::string& separator) {
  if (separator.empty()) return {text};
  // The first character, whole: UTF-8 never matches inside another character.
  size_t len = 1;
  while (len < separator.size() && (static_cast<unsigned char>(separator[len]) & 0xC0) == 0x80) ++len;
  std::string_view sep(separator.data(), len);
  std::vector<std::string> out;
  size_t start = 0, at;
  while ((at = text.find(sep, start)) != std::string::npos) {
    out.push_back(text.substr(start, at - start));
    start = at + sep.size();
  }
  // The rest after the last separator is always added, so the result has at least one element,
  // even for an empty text, and a trailing separator yields a final empty piece.
  out.push_back(text.substr(start));
  return out;
}

// ---- numbers and draws ----

int Functions::PercentInt(int value, int percent) {
  // The product in 64 bits: large values must not overflow before the scaling.
  float product = static_cast<float>(static_cast<int64_t>(value) * percent);
  // 50 percent of 200 is 10000 * 0.01 = 100. The float holds about seven digits, so very large
  // products lose their last ones.
  return eng::Mathf::SaturateToInt(product * 0.01f);
}

float Functions::PercentFloat(float value, int percent) { return static_cast<float>(percent) * value * 0.01f; }

// Expands weights into a table to draw from: {1, 3} becomes {0, 1, 1, 1}, so an even draw hits
// index 1 three times in four. Weights of 0 or less add nothing, and the table is as long as the
// sum of the positive ones, so keep them small.
std::vector<int> Functions::PercentList(const std::vector<int>& weights) {
  std::vector<int> out;
  for (size_t i = 0; i < weights.size(); ++i)
    for (int k = 0; k < weights[i]; ++k) out.push_back(static_cast<int>(i));
  return out;
}

int Functions::RandomValues(const std::vector<int>& values) {
  // An empty list has no valid index, so at() throws instead of returning a default; a PercentList
  // built from zero weights is such a list.
  return values.at(static_cast<size_t>(eng::Random::Range(0, static_cast<int>(values.size()))));
}

// A day has 1440 minutes, so day 1 at 2:30 is 1440 + 120 + 30 = 1590.
int Functions::GetMinuts(int day, int hour, int minute) { return day * 1440 + hour * 60 + minute; }

// ---- anchors ----

Vector2 Functions::GetOrintation(EnumOrintation orientation, const Vector2& size) {
  // The result is the shift to add to an anchor point so that the named point of the box lands on
  // it, with y growing downwards. A 200 by 100 box shifts by (-200, -100) for down_right and by
  // (-100, -50) for center.
  float w = size.x, h = size.y;
  switch (orientation) {
    case EnumOrintation::center:
      return {-w / 2, -h / 2};
    case EnumOrintation::top_left:
      return {0, 0};
    case EnumOrintation::top_right:
      return {-w, 0};
    case EnumOrintation::down_left:
      return {0, -h};
    case EnumOrintation::down_right:
      return {-w, -h};
    case EnumOrintation::top_center:
      return {-w / 2, 0};
    case EnumOrintation::down_center:
      return {-w / 2, -h};
    case EnumOrintation::left_center:
      return {0, -h / 2};
    case EnumOrintation::right_center:
      return {-w, -h / 2};
  }
  return {0, 0};
}

Vector2 Functions::GetOrintation(EnumOrintation orientation, float width, float height) {
  return GetOrintation(orientation, Vector2(width, height));
}

// The same anchors as fractions of a box, with 0 at the left and top and 1 at the right and
// bottom; multiplied by a size they give the point itself, not a negative shift.
Vector2 Functions::GetOrientationAxis(EnumOrintation orientation) {
  switch (orientation) {
    case EnumOrintation::center:
      return {0.5f, 0.5f};
    case EnumOrintation::top_left:
      return {0, 0};
    case EnumOrintation::top_right:
      return {1, 0};
    case EnumOrintation::down_left:
      return {0, 1};
    case EnumOrintation::down_right:
      return {1, 1};
    case EnumOrintation::top_center:
      return {0.5f, 0};
    case EnumOrintation::down_center:
      return {0.5f, 1};
    case EnumOrintation::left_center:
      return {0, 0.5f};
    case EnumOrintation::right_center:
      return {1, 0.5f};
  }
  return {0, 0};
}

Vector2 Functions::GetOrientationAxis(EnumOrintation orientation, const Vector2& position) {
  int o = static_cast<int>(orientation);
  // Without this test an unknown value would return the negated position, because the one-argument
  // overload answers (0, 0) for it.
  if (o < 0 || o > static_cast<int>(EnumOrintation::right_center)) return {0, 0};
  return GetOrientationAxis(orientation) - position;
}

// ---- time, calls and objects ----

float Functions::GetTouchDeltaTime(const eng::Touch& touch) {
  // Rescales a movement from the touch's own interval to the length of a frame: 0.016 over 0.008
  // doubles it. A touch without an interval keeps its movement, and the division by zero is
  // avoided.
  if (touch.deltaTime > 0.0f) return GetDeltaTime() / touch.deltaTime;
  return 1.0f;
}

float Functions::GetDeltaTime() {
  float dt = eng::Time::deltaTime();
  // A frame time of 0 is replaced by about a sixtieth of a second, so callers can divide by the
  // result or scale with it.
  return dt == 0.0f ? 0.016f : dt;
}

void Functions::Invoke(eng::Component* component, const std::string& method, float seconds) {
  if (!component) return;
  // Dropping the pending call first leaves one call outstanding per method, and a repeated request
  // restarts the delay.
  component->CancelInvoke(method);
  component->Invoke(method, seconds);
}

// Returns a copy of the list, so the caller may reparent or destroy children while walking it; the
// pointers themselves are not owned.
std::vector<eng::Transform*> Functions::GetChilds(eng::Transform* transform) {
  if (!transform) return {};
  const auto& children = transform->children();
  return {children.begin(), children.end()};
}

void Functions::DestroyChilds(eng::Transform* transform) {
  if (!transform) return;
  // A copy: a destroy outside a frame may unlink the child at once.
  const auto& list = transform->children();
  std::vector<eng::Transform*> children(list.begin(), list.end());
  for (eng::Transform* child : children) eng::Destroy(child->gameObject());
}

eng::AssetRef<eng::Sprite> Functions::CreateSprite(const eng::AssetRef<eng::Texture>& texture) {
  if (!texture) return {};
  return eng::Resources::CreateSprite(texture);
}

eng::NetworkPlayerPtr Functions::TargetOwner(const eng::NetworkView* view) {
  if (!view) return nullptr;
  // An object without an owner falls to the master client, so the result is null only for a null
  // view or when there is no master either.
  if (eng::NetworkPlayerPtr owner = view->owner()) return owner;
  return eng::Network::MasterClient();
}

// Tells whether the current network call came from the player that TargetOwner names for the view,
// or from the master too if or_master is set. Without a view or a room, and for local calls, the
// answer is true.
bool Functions::SentByActor(const eng::NetworkView* view, bool or_master) {
  if (!view || !eng::Network::InRoom()) return true;
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  if (!sender || sender->is_local) return true;
  const eng::NetworkPlayerPtr actor = TargetOwner(view);
  // Players are matched by actor number, not by pointer.
  if (actor && actor->actor_number == sender->actor_number) return true;
  if (!or_master) return false;
  const eng::NetworkPlayerPtr master = eng::Network::MasterClient();
  // Without a known master a remote sender gets false.
  return master && master->actor_number == sender->actor_number;
}

bool Functions::SentByMaster() {
  if (!eng::Network::InRoom()) return true;
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  if (!sender || sender->is_local) return true;
  const eng::NetworkPlayerPtr master = eng::Network::MasterClient();
  return master && master->actor_number == sender->actor_number;
}

void Functions::PlayAudio(eng::AudioSource* source, const eng::AssetRef<eng::AudioClip>& clip, float volume) {
  if (!source) return;
  // Clip and volume are set before Play so that playback starts with both.
  source->clip = clip;
  source->SetVolume(volume);
  source->Play();
}
