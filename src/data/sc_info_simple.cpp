/*
 * Keeps one player profile in memory and moves it between two stores: a Base64-wrapped XML file in
 * the data folder and the key-value settings. LoadProfile picks the store, repairs or replaces
 * what it can't read and makes sure an id exists; SaveProfile applies a matching choice, so what
 * one writes the other finds. The pending rewards in cp travel with the profile in both stores.
 * Awake runs the steps in a fixed order, because the later ones use the folder, the files and the
 * profile set up by the earlier ones. The rest picks presets by stored index and switches scenes
 * by era.
 */
#include "data/sc_info_simple.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <random>
#include <stdexcept>
#include <system_error>

#include "data/save_slot.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/base64.h"
#include "engine/io/files.h"
#include "engine/io/numtext.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "engine/io/utf.h"
#include "engine/io/xml.h"

namespace fs = std::filesystem;

namespace {

// The entry at index, else the first one (none for an empty list): stored indexes may be
// stale after a content update, and a missing preset must not stop the scene.
template <class T>
std::shared_ptr<T> EntryOrFirst(const std::vector<std::shared_ptr<T>>& list, int index, const char* what,
                                bool once = false) {
  // Only the index is checked: an entry that is itself null is returned as it is, so callers can
  // get null from a list that isn't empty.
  if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<size_t>(index)];
  const std::string message = std::string("InfoSimple: ") + what + " " + std::to_string(index) + " is out of range (" +
                              std::to_string(list.size()) + " entries); using the first";
  if (once)
    eng::LogOnce(eng::LogLevel::Warning, message);
  else
    eng::LogWarning(message);
  return list.empty() ? nullptr : list.front();
}

// SaveProfile uses the capital form for the settings and the lower-case form for the XML; both
// loaders read them back through eng::ParseBool.
std::string BoolText(bool v, bool capital) {
  if (capital) return v ? "True" : "False";
  return v ? "true" : "false";
}

// A stored int, or nullopt when the key is missing or holds another type.
std::optional<int> StoredInt(const char* key) {
  if (!eng::Settings::HasKey(key)) return std::nullopt;
  // Two reads with different defaults tell a wrong type from a real value. A key that can't be
  // read as an int gives INT_MIN and then INT_MAX; a stored INT_MIN gives INT_MIN both times and
  // is kept.
  int a = eng::Settings::GetInt(key, INT_MIN);
  if (a == INT_MIN && eng::Settings::GetInt(key, INT_MAX) == INT_MAX) return std::nullopt;
  return a;
}

// The same double read as StoredInt, with two control characters as defaults. A stored empty
// string counts as present and is returned, not nullopt.
std::optional<std::string> StoredString(const char* key) {
  if (!eng::Settings::HasKey(key)) return std::nullopt;
  std::string a = eng::Settings::GetString(key, "\x01");
  if (a == "\x01" && eng::Settings::GetString(key, "\x02") == "\x02") return std::nullopt;
  return a;
}

// The result is a view into the caller's characters and must not outlive them. For " ab\n" b is 1
// and the last kept index 2, so the length is 2 - 1 + 1 = 2. Blank text leaves early, before npos
// could enter that sum.
std::string_view TrimSpace(std::string_view s) {
  const char* ws = " \t\r\n";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Fills buf from the kernel's secure source.
void SecureBytes(unsigned char* buf, size_t n) {
  size_t got = 0;
  while (got < n) {
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop asks
    // again for just the part still missing.
    ssize_t r = ::getrandom(buf + got, n - got, 0);
    if (r > 0) {
      got += static_cast<size_t>(r);
    } else if (r < 0 && errno != EINTR) {
      // Kernels without getrandom: the library's device source (/dev/urandom).
      std::random_device dev;
      // Continues at got, so bytes already delivered stay, and reaching n also ends the outer
      // loop.
      for (; got < n; ++got) buf[got] = static_cast<unsigned char>(dev());
    }
  }
}

}  // namespace

// Builds 10 + 26 + 26 = 62 strings of one character each.
std::vector<std::string> sc_info_simple::MakeSymbols() {
  std::vector<std::string> s;
  for (char c = '0'; c <= '9'; ++c) s.emplace_back(1, c);
  for (char c = 'a'; c <= 'z'; ++c) s.emplace_back(1, c);
  for (char c = 'A'; c <= 'Z'; ++c) s.emplace_back(1, c);
  return s;
}

// FindSavePath comes before anything that calls ProfilePath. CreateSaveFiles comes before
// LoadProfile because SaveProfile writes the file only if it exists; otherwise a newly drawn id
// would go to the settings. The callbacks are registered last, so OnConnected meets a loaded
// profile.
void sc_info_simple::Awake() {
  Load();
  FindSavePath();
  CreateSaveFiles();
  LoadProfile();
  LoadControllInfo();
  eng::Network::AddCallbacks(this);
}

// ---- presets ----

void sc_info_simple::OnDestroy() { eng::Network::RemoveCallbacks(this); }

void sc_info_simple::OnConnected() {
  // An unchanged id returns here, which spares a write of the profile at each reconnect.
  if (!prifile_info || eng::Network::connectionId() == prifile_info->connection_id) return;
  prifile_info->connection_id = eng::Network::connectionId();
  SaveProfile();
}

void sc_info_simple::Load() {
  current_quality = EntryOrFirst(quality, eng::Settings::GetInt("graphics", 0), "graphics");
  SetFightOpt();
}

void sc_info_simple::SetFightOpt() {
  // With nothing stored, current_fo keeps the value it already has, such as one set in the scene
  // data.
  if (eng::Settings::HasKey("fight_opt")) current_fo = eng::Settings::GetInt("fight_opt", 0);
  current_fight_opt = EntryOrFirst(fight_opt, current_fo, "fight_opt");
  // Reset after the lookup, so that the warning names the bad index. With 3 presets and a stored
  // 7, the first preset is in force and current_fo becomes 0 to match it.
  if (current_fo < 0 || current_fo >= static_cast<int>(fight_opt.size())) current_fo = 0;
  // The audio flags are set on the preset objects themselves and are not cleared here when
  // offline, so a later offline call leaves them on.
  if (!ConnectedToNetwork()) return;
  for (const auto& preset : fight_opt) {
    if (!preset) continue;
    for (const auto& lod : preset->lod_man)
      if (lod) lod->audio = true;
  }
}

std::shared_ptr<ClassAvatar> sc_info_simple::GetAvatar() const {
  // Menus ask every frame: say it once.
  return EntryOrFirst(avatar, prifile_info ? prifile_info->avatar : 0, "avatar", true);
}

// ---- files ----

void sc_info_simple::FindSavePath() { save_path = eng::DataDir().string(); }

// Depends on save_path, so FindSavePath must have run; with an empty save_path the result would be
// a relative path.
fs::path sc_info_simple::ProfilePath() const { return fs::path(save_path) / kProfileFile; }

// An empty profile file has a meaning: LoadProfile takes it as "nothing saved here yet" and reads
// the settings, while SaveProfile takes its presence as leave to write the file.
void sc_info_simple::CreateSaveFiles() {
  eng::File::CreateEmptyIfMissing(ProfilePath());
  for (int slot = 0; slot < save_slot::kSlots; ++slot)
    for (const char* prefix : save_slot::kPrefixes)
      eng::File::CreateEmptyIfMissing(fs::path(save_path) / save_slot::FileName(prefix, slot));
}

std::string sc_info_simple::Encode(const std::string& text) { return eng::Base64Encode(text); }

std::string sc_info_simple::Decode(const std::string& text) {
  std::optional<std::string> bytes = eng::Base64DecodeText(text);
  return bytes ? eng::SanitizeUtf8(*bytes) : std::string();
}

// ---- profile ----

std::string sc_info_simple::NewProfileId() const {
  // The conditional yields a temporary vector, a copy when symbol isn't empty; binding it to a
  // const reference keeps it alive to the end of the method. The table can't be empty, so n is
  // never 0 in the divisions below.
  const std::vector<std::string>& table = symbol.empty() ? MakeSymbols() : symbol;
  const size_t n = std::min<size_t>(table.size(), 256);
  // With 62 symbols 256 % 62 is 8, so limit is 248: bytes 248 to 255 are dropped and each symbol
  // is hit by exactly 4 of the remaining values.
  const unsigned limit = 256 - 256 % n;  // bytes at or above it would favour the first symbols
  std::string id;
  int count = 0;
  unsigned char buf[64];
  while (count < 50) {
    SecureBytes(buf, sizeof buf);
    for (unsigned char b : buf) {
      if (b >= limit) continue;
      id += table[b % n];
      if (++count == 50) break;
    }
  }
  return id;
}

// Changes no member: the profile comes back as a value and the reward ids through pending, so a
// file that fails halfway leaves the current profile and cp as they were.
std::optional<ClassPrifileInfo> sc_info_simple::ReadProfileFile(const std::string& text, std::string& why,
                                                                std::vector<std::string>& pending) const {
  std::optional<std::string> xml = eng::Base64DecodeText(TrimSpace(text));
  if (!xml) {
    why = "not Base64";
    return std::nullopt;
  }
  pugi::xml_document doc;
  std::string error;
  if (!eng::XmlParseRoot(doc, eng::SanitizeUtf8(*xml), "root", &error)) {
    why = error.empty() ? "no \"root\" element" : error;
    return std::nullopt;
  }
  pugi::xml_node root = doc.document_element();
  // Starts from the current profile, so a field that is missing or malformed keeps the value held
  // there.
  ClassPrifileInfo info = *prifile_info;
  // One bad field costs that field alone: the player's id and ban state must not go with it.
  auto fallback = [&](const char* name, const char* what) {
    eng::LogWarning(std::string("InfoSimple: the profile's \"") + name + "\" " + what + "; it keeps its default");
  };
  // Only a missing attribute is reported. An empty one is accepted, and LoadProfile then draws a
  // new id or name for it.
  auto string = [&](const char* name, std::string& out) {
    pugi::xml_attribute a = root.attribute(name);
    if (a)
      out = a.value();
    else
      fallback(name, "is missing");
  };
  auto flag = [&](const char* name, bool& out) {
    pugi::xml_attribute a = root.attribute(name);
    if (!a) return fallback(name, "is missing");
    if (std::optional<bool> b = eng::ParseBool(a.value()))
      out = *b;
    else
      fallback(name, "is not true or false");
  };
  // Unlike the other two readers, this one passes over a missing attribute in silence and warns
  // only about text that doesn't parse.
  auto number = [&](const char* name, int& out) {
    pugi::xml_attribute a = root.attribute(name);
    if (!a) return;  // optional: the field keeps its value
    if (std::optional<int> v = eng::ParseInt(a.value()))
      out = *v;
    else
      fallback(name, "is not a whole number");
  };
  info.id.clear();  // a missing id is made anew, never another profile's
  info.name.clear();
  string("id", info.id);
  string("name", info.name);
  number("av", info.avatar);
  flag("b", info.ban);
  flag("bf", info.ban_forever);
  number("bm", info.ban_min);
  number("bt", info.ban_time);
  number("bc", info.ban_count);
  // Profiles written before the server issued ids have none: the next connect gets one.
  if (pugi::xml_attribute a = root.attribute("cid")) info.connection_id = a.value();
  // Ids are kept in file order with duplicates, since the same reward may be pending more than
  // once.
  pending.clear();
  for (pugi::xml_node n = root.child(kPendingElement); n; n = n.next_sibling(kPendingElement))
    pending.emplace_back(n.attribute("id").value());
  return info;
}

// Each key is taken on its own: a missing or mistyped one leaves its field alone, and cp is
// replaced only if the count "p_cpc" is readable.
void sc_info_simple::ReadStoredProfile() {
  ClassPrifileInfo& info = *prifile_info;
  if (auto v = StoredString("p_id")) info.id = *v;
  if (auto v = StoredString("p_n")) info.name = *v;
  if (auto v = StoredInt("p_a")) info.avatar = *v;
  if (auto v = StoredString("p_b"))
    if (auto b = eng::ParseBool(TrimSpace(*v))) info.ban = *b;
  if (auto v = StoredString("p_bf"))
    if (auto b = eng::ParseBool(TrimSpace(*v))) info.ban_forever = *b;
  if (auto v = StoredInt("p_bm")) info.ban_min = *v;
  if (auto v = StoredInt("p_bt")) info.ban_time = *v;
  if (auto v = StoredInt("p_bc")) info.ban_count = *v;
  if (auto v = StoredString("p_cid")) info.connection_id = *v;
  if (auto n = StoredInt("p_cpc")) {
    cp.clear();
    // The clamp bounds the loop whatever is stored: -3 reads no entries, 20000 reads 10000. The
    // count also hides old keys, as SaveProfile doesn't delete them: after a drop from 3 rewards
    // to 1, "p_cp1" and "p_cp2" remain but aren't read.
    for (int i = 0; i < std::clamp(*n, 0, kMaxPending); ++i)
      if (auto id = StoredString(("p_cp" + std::to_string(i)).c_str())) cp.push_back(PendingProduct(*id));
  }
}

// A match shares the object in p and isn't tested for consume, so a reward already pending stays
// even if its product is no longer consumable.
std::shared_ptr<ClassRewardProduct> sc_info_simple::PendingProduct(const std::string& id) const {
  for (const auto& product : p)
    if (product && product->id == id) return product;
  auto kept = std::make_shared<ClassRewardProduct>();
  kept->id = id;
  kept->consume = true;
  return kept;
}

std::shared_ptr<ClassRewardProduct> sc_info_simple::AddP(const std::string& id) {
  for (const auto& product : p) {
    if (!product || product->id != id) continue;
    // The first product with the id decides; a later duplicate isn't considered.
    if (!product->consume) return nullptr;
    // Each call adds an entry, so granting the same id twice leaves it pending twice. The save
    // comes before the return, so the caller gets a reward that has already been passed to the
    // profile's store.
    cp.push_back(product);
    SaveProfile();
    return product;
  }
  return nullptr;
}

bool sc_info_simple::SetAsideDamaged() {
  const fs::path file = ProfilePath();
  for (int i = 1; i < 1000; ++i) {
    fs::path aside = file;
    aside += ".damaged-" + std::to_string(i);
    std::error_code ec;
    // A name that can't be checked counts as taken. The check matters because a rename on POSIX
    // systems replaces an existing target, which would lose an earlier damaged copy.
    if (fs::exists(aside, ec) || ec) continue;
    fs::rename(file, aside, ec);
    if (ec) {
      eng::LogError("InfoSimple: cannot move " + file.string() + " aside: " + ec.message());
      return false;
    }
    eng::LogWarning("InfoSimple: the damaged profile is kept as " + aside.string());
    return true;
  }
  eng::LogError("InfoSimple: no free name to keep the damaged " + file.string());
  return false;
}

void sc_info_simple::LoadProfile() {
  if (!prifile_info) prifile_info = std::make_shared<ClassPrifileInfo>();
  const fs::path file = ProfilePath();
  // When this is false the file is neither read nor examined, and text stays empty, which leads to
  // the settings branch below.
  const bool use_file = !save_old_type && !profile_file_blocked_;
  std::optional<std::string> text = use_file ? eng::File::ReadText(file) : std::nullopt;
  std::string why;
  std::vector<std::string> pending;
  // A file that exists but gives no text must be caught first; the next branch would take it for a
  // missing one and load the settings instead.
  if (use_file && !text && eng::File::Exists(file)) {
    why = "unreadable";  // ReadText has said why
  } else if (!text || text->empty()) {
    ReadStoredProfile();
  } else if (std::optional<ClassPrifileInfo> read = ReadProfileFile(*text, why, pending)) {
    *prifile_info = std::move(*read);
    cp.clear();
    for (const std::string& id : pending) cp.push_back(PendingProduct(id));
  }
  // Set for an unreadable file or by ReadProfileFile when it fails; in both cases no branch above
  // has changed the profile.
  if (!why.empty()) {
    // Damaged: keep it for inspection and start a new profile in a fresh file.
    eng::LogError("InfoSimple: " + file.string() + " is damaged (" + why + "); a new profile is made");
    if (SetAsideDamaged())
      eng::File::CreateEmptyIfMissing(file);
    else
      profile_file_blocked_ = true;
    // Only the identity is cleared; avatar and ban fields keep the values they had. The empty id
    // triggers the draw and save below.
    prifile_info->id.clear();
    prifile_info->name.clear();
    prifile_info->connection_id.clear();
  }
  // A new id is saved at once: online play knows the player by it.
  if (prifile_info->id.empty()) {
    prifile_info->id = NewProfileId();
    SaveProfile();
  }
  // A drawn name is not saved here: it stands in until the player saves the profile, so
  // an unsaved profile shows a new one at each start.
  if (prifile_info->name.empty()) prifile_info->name = "Player " + std::to_string(eng::Random::Range(0, 10000));
  // Comes last, when every path above has settled the id; an empty one is passed on too.
  eng::Network::SetConnectionId(prifile_info->connection_id);
}

void sc_info_simple::SaveProfile() {
  if (!prifile_info) return;
  const ClassPrifileInfo& info = *prifile_info;
  const fs::path file = ProfilePath();
  // The counterpart of LoadProfile's choice: without a usable file everything goes to the
  // settings, which are also what is read when the file is missing or blocked.
  if (save_old_type || profile_file_blocked_ || !eng::File::Exists(file)) {
    eng::Settings::SetString("p_id", info.id);
    eng::Settings::SetString("p_n", info.name);
    eng::Settings::SetInt("p_a", info.avatar);
    eng::Settings::SetString("p_b", BoolText(info.ban, true));
    eng::Settings::SetString("p_bf", BoolText(info.ban_forever, true));
    eng::Settings::SetInt("p_bm", info.ban_min);
    eng::Settings::SetInt("p_bt", info.ban_time);
    eng::Settings::SetInt("p_bc", info.ban_count);
    eng::Settings::SetString("p_cid", info.connection_id);
    eng::Settings::SetInt("p_cpc", static_cast<int>(cp.size()));
    // A null entry is written as an empty string so that the keys stay in step with the count.
    for (size_t i = 0; i < cp.size(); ++i)
      eng::Settings::SetString(("p_cp" + std::to_string(i)).c_str(), cp[i] ? cp[i]->id : std::string());
    eng::Settings::Save();
    return;
  }
  pugi::xml_document doc;
  pugi::xml_node root = eng::XmlNewDocument(doc, "root");
  root.append_attribute("id").set_value(info.id.c_str());
  root.append_attribute("name").set_value(info.name.c_str());
  root.append_attribute("av").set_value(eng::FormatInt(info.avatar).c_str());
  root.append_attribute("b").set_value(BoolText(info.ban, false).c_str());
  root.append_attribute("bf").set_value(BoolText(info.ban_forever, false).c_str());
  root.append_attribute("bm").set_value(eng::FormatInt(info.ban_min).c_str());
  root.append_attribute("bt").set_value(eng::FormatInt(info.ban_time).c_str());
  root.append_attribute("bc").set_value(eng::FormatInt(info.ban_count).c_str());
  // Left out when empty, since ReadProfileFile treats the attribute as optional.
  if (!info.connection_id.empty()) root.append_attribute("cid").set_value(info.connection_id.c_str());
  for (const auto& reward : cp)
    if (reward) root.append_child(kPendingElement).append_attribute("id").set_value(reward->id.c_str());
  eng::File::WriteText(file, Encode(eng::XmlToString(doc)));
}

// ---- controls and scenes ----

void sc_info_simple::LoadControllInfo() {
  if (!controll_info) controll_info = std::make_shared<ClassControllInfo>();
  controll_info->bb_scale = eng::Settings::GetInt("bb_sc", 0);
}

// Static, working on the shared controll_info alone; with none it leaves the stored value
// untouched.
void sc_info_simple::StoreControllInfo() {
  if (controll_info) eng::Settings::SetInt("bb_sc", controll_info->bb_scale);
}

void sc_info_simple::LoadScene(EnumScene scene) {
  // Time scale is global, so a slowed or paused scene would otherwise pass its pace on to the
  // next.
  eng::Time::SetTimeScale(1);
  // at() throws std::out_of_range for an era outside the list, and the check below throws the same
  // type for a null entry, so callers meet one kind of error.
  const std::shared_ptr<ClassMenuMod>& era = mod.at(static_cast<size_t>(current_mod));
  if (!era) throw std::out_of_range("InfoSimple: no era " + std::to_string(static_cast<int>(current_mod)));
  eng::SceneManager::LoadScene(era->scene.at(static_cast<size_t>(scene)));
}
