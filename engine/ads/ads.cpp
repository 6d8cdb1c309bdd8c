/*
 * Plays adverts inside the process for two calling styles, placements with listeners and advert
 * objects with callbacks. Both share one State: requests queue timed callbacks in it, and Tick,
 * hooked to the input phase, fires them. At most one full-screen advert is current at a time; Open
 * sets it, the panel component draws it, and Finish ends it and reports whether it was watched. A
 * load has to come due before its placement or advert object can be shown, and a placement load
 * also needs the initialisation to have completed first.
 */
#include "engine/ads/ads.h"

#include <algorithm>
#include <set>

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/services.h"
#include "engine/gui/gui.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "engine/window/window.h"

namespace eng::Ads {

namespace {

// A listener that is a component is only called while it lives.
template <class L>
struct Listener {
  L* raw = nullptr;
  Ref<Component> component;
  // Tells a component that has since died from a plain listener that never was one; in both cases
  // the Ref is empty. A plain listener is returned unchecked, so it must outlive every callback
  // queued for it.
  bool is_component = false;
  explicit Listener(L* l) : raw(l) {
    if (auto* c = dynamic_cast<Component*>(l)) {
      component = c;
      is_component = true;
    }
  }
  L* get() const { return is_component && !component ? nullptr : raw; }
};

struct Pending {
  double due = 0;
  std::function<void()> fire;
};

struct Current {
  StandIn::Showing info;
  long long first_frame = 0;
  // Called once with whether the advert was watched to its end.
  std::function<void(bool watched)> finish;
};

struct State {
  StandIn::Options options;
  std::vector<Pending> pending;
  std::optional<Current> current;
  // A placement enters when its load fills and leaves when it is shown, so one load pays for one
  // show.
  std::set<std::string> loaded_placements;
  bool engine_initialized = false, sdk_initialized = false;
  // Not owned: each view adds itself in its constructor and removes itself in its destructor.
  std::vector<Sdk::BannerView*> banners;
  // The panel takes every pointer and key event while an advert is on screen.
  std::optional<InputCapture> capture;
};

State& S() {
  static State s;
  return s;
}

double Now() { return Runtime::Get().real_time; }

// Even a delay of 0 waits for a Tick, so a queued callback does not run inside the call that asked
// for it.
void Later(double delay, std::function<void()> fire) { S().pending.push_back({Now() + delay, std::move(fire)}); }

// Read when a load comes due, not when it is asked for, so a change of the setting also affects
// loads already queued.
bool NoFill() { return Settings::GetInt("ads_no_fill", 0) == 1; }

const char* KindName(Kind k) { return k == Kind::Rewarded ? "Rewarded" : "Interstitial"; }

void EnsurePanel();
Component* PanelComponent();

// Opens the panel; false (nothing changes) while another advert is on screen.
bool Open(Kind kind, std::string id, bool engine, std::function<void(bool)> finish) {
  if (S().current) return false;
  Current c;
  c.info = {kind, std::move(id), static_cast<float>(Now()), engine};
  c.first_frame = Runtime::Get().frame_count;
  c.finish = std::move(finish);
  S().current = std::move(c);
  // The order matters: without a current advert or a banner the panel destroys itself in Update,
  // and the capture below needs the panel's component to exist.
  EnsurePanel();
  S().capture.emplace(PanelComponent());
  return true;
}

void Finish(bool watched) {
  if (!S().current) return;
  // The callback is moved out and the state cleared before it runs, because it may open the next
  // advert. With the old one still current, Open would refuse, and clearing afterwards would wipe
  // out the new one.
  auto finish = std::move(S().current->finish);
  S().current.reset();
  S().capture.reset();
  if (finish) finish(watched);
}

// With a close_delay of 5, an advert opened at time 10 can be closed as watched from time 15 on.
bool CloseShown() {
  return S().current && Now() - S().current->info.opened >= S().options.close_delay;
}

void Tick() {
  State& s = S();
  const double now = Now();
  // Fire what is due; what a callback schedules waits for a later frame.
  std::vector<Pending> due;
  // Due entries leave the queue before any of them runs, since a callback may call Later and a
  // push_back would invalidate the iterator. Entries due in the same Tick fire in the order they
  // were queued, not by due time.
  for (auto it = s.pending.begin(); it != s.pending.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = s.pending.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due)
    if (p.fire) p.fire();
  // Without a window nobody can press the close button, so the advert ends by itself as watched,
  // whatever close_delay says. With headless_frames at 3, one opened in frame 100 ends in frame
  // 103.
  if (s.current && !Window::IsOpen() &&
      Runtime::Get().frame_count - s.current->first_frame >= s.options.headless_frames)
    Finish(true);
}

// Draws the advert on screen and the banners, in front of every game widget. The banners
// stay behind the game's countdown to an advert (depth -9999), the advert in front of it.
class AdStandInPanel : public Behaviour {
  ENG_COMPONENT(AdStandInPanel, Behaviour)
 public:
  static constexpr int kBannerDepth = -9998, kAdvertDepth = -10000;
  void OnGUI() override {
    GUI::depth = kBannerDepth;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // One white pixel made once; GUI::color tints it for each rectangle and is set back to white
    // before the text is drawn.
    static const AssetRef<Texture> white = Resources::CreateTexture(1, 1, {255, 255, 255, 255});
    GUIStyle text;
    text.normal.textColor = Color::white();
    text.alignment = TextAnchor::MiddleCenter;
    for (Sdk::BannerView* b : S().banners) {
      if (!b->loaded() || b->destroyed()) continue;
      const StandIn::Box r = StandIn::BannerRect(b->position());
      GUI::color = Color(0.15f, 0.2f, 0.45f, 1);
      GUI::DrawTexture({r.x, r.y, r.w, r.h}, white);
      GUI::color = Color::white();
      text.fontSize = std::max(8, static_cast<int>(r.h * 0.5f));
      GUI::Label({r.x, r.y, r.w, r.h}, "Banner", text);
    }
    if (!S().current) return;
    GUI::depth = kAdvertDepth;
    GUI::color = Color(0.08f, 0.1f, 0.16f, 1);
    GUI::DrawTexture({0, 0, w, h}, white);
    GUI::color = Color::white();
    text.fontSize = std::max(10, static_cast<int>(w / 16));
    GUI::Label({0, h * 0.3f, w, h * 0.2f}, "Advert", text);
    text.fontSize = std::max(8, static_cast<int>(w / 32));
    GUI::Label({0, h * 0.5f, w, h * 0.12f}, KindName(S().current->info.kind), text);
    if (CloseShown()) {
      const StandIn::Box b = StandIn::CloseButtonRect();
      // Close clears the current advert, so nothing after this line may read it.
      if (GUI::Button({b.x, b.y, b.w, b.h}, "X")) StandIn::Close();
    }
  }
  // A view counts until its destructor runs, even if it is unloaded or destroyed, so the panel
  // stays while any view exists. EnsurePanel builds a new one when it is needed again.
  void Update() override {
    if (!S().current && S().banners.empty()) Destroy(gameObject());
  }
  static void Reflect(TypeBuilder<AdStandInPanel>&) {}
};
ENG_DEFINE_COMPONENT(AdStandInPanel)

Ref<Object>& PanelObject() {
  static Ref<Object> o;
  return o;
}

void EnsurePanel() {
  // A panel already due for destruction counts as missing; reusing it would leave the new advert
  // without anything to draw it.
  if (PanelObject() && !PanelObject()->destroyPending()) return;
  Object* o = Runtime::Get().CreateObject("AdvertStandIn");
  // The current advert lives in State, not in the scene, so its panel has to outlast a scene
  // change too.
  o->SurviveSceneChanges();
  o->AddComponent<AdStandInPanel>();
  PanelObject() = o;
}

Component* PanelComponent() { return PanelObject() ? PanelObject()->GetComponent<AdStandInPanel>() : nullptr; }

}  // namespace

// What the SDK's advert classes keep private.
struct AdAccess {
  static void Setup(Sdk::FullScreenAd& a, const std::string& unit) {
    a.unit_ = unit;
    a.response_ = "stand-in advert for " + unit;
  }
  static void MarkShown(Sdk::FullScreenAd& a) { a.shown_ = true; }
  static const std::string& Unit(const Sdk::FullScreenAd& a) { return a.unit_; }
  static void SetLoaded(Sdk::BannerView& b) {
    b.loaded_ = true;
    ++b.load_count_;
  }
  static std::shared_ptr<bool> Alive(const Sdk::BannerView& b) { return b.alive_; }
};

// ---- the engine's service ----

bool Advertisement::isSupported() { return S().options.engine_supported; }
bool Advertisement::isInitialized() { return S().engine_initialized; }

void Advertisement::Initialize(const std::string& game_id, bool test_mode, IInitializationListener* listener) {
  Listener<IInitializationListener> l(listener);
  const bool ok = isSupported() && !game_id.empty();
  LogInfo("Advertisement: initialising game " + game_id + (test_mode ? " in test mode" : ""));
  Later(0, [l, ok] {
    // Set before the listener is told, so that it can call Load straight from
    // OnInitializationComplete.
    if (ok) S().engine_initialized = true;
    if (auto* p = l.get()) {
      if (ok)
        p->OnInitializationComplete();
      else
        p->OnInitializationFailed("not supported or no game identifier");
    }
  });
}

void Advertisement::Load(const std::string& placement, ILoadListener* listener) {
  Listener<ILoadListener> l(listener);
  // Decided at the time of the call: a load asked for before initialisation completes fails at a
  // later Tick, even if the initialisation finishes in between.
  const bool can = S().engine_initialized && !placement.empty();
  Later(can ? S().options.load_delay : 0, [l, placement, can] {
    const bool fill = can && !NoFill();
    // Recorded before the listener hears of it, so OnAdsAdLoaded may call Show at once.
    if (fill) S().loaded_placements.insert(placement);
    if (auto* p = l.get()) {
      if (fill)
        p->OnAdsAdLoaded(placement);
      else
        p->OnAdsFailedToLoad(placement, can ? "No fill" : "not initialised");
    }
  });
}

void Advertisement::Show(const std::string& placement, IShowListener* listener) {
  Listener<IShowListener> l(listener);
  const bool loaded = S().loaded_placements.count(placement) > 0;
  const auto& rewarded = S().options.rewarded_placements;
  const Kind kind =
      std::find(rewarded.begin(), rewarded.end(), placement) != rewarded.end() ? Kind::Rewarded : Kind::Interstitial;
  // Only a rewarded placement can end as Skipped. Closed before close_delay has passed, it reports
  // Skipped, while an interstitial closed just as early reports Completed.
  const bool opened =
      loaded && Open(kind, placement, true, [l, placement, kind](bool watched) {
        if (auto* p = l.get())
          p->OnShowComplete(placement, watched || kind != Kind::Rewarded ? ShowCompletion::Completed
                                                                          : ShowCompletion::Skipped);
      });
  if (opened) {
    // Used up only once the advert has opened; a show refused because another advert is on screen
    // leaves the placement loaded for another try. OnShowStart runs inside this call, whereas a
    // failure is reported from a later Tick.
    S().loaded_placements.erase(placement);
    if (auto* p = l.get()) p->OnShowStart(placement);
    return;
  }
  Later(0, [l, placement, loaded] {
    if (auto* p = l.get()) p->OnShowFailure(placement, loaded ? "another advert is showing" : "not ready");
  });
}

// ---- the SDK ----

void Sdk::Initialize(std::function<void()> on_complete) {
  Later(0, [on_complete = std::move(on_complete)] {
    S().sdk_initialized = true;
    if (on_complete) on_complete();
  });
}
bool Sdk::isInitialized() { return S().sdk_initialized; }

namespace {
template <class Ad>
void LoadSdkAd(const std::string& unit, typename Ad::LoadCallback callback) {
  // As the SDK does, a load asked for before the initialisation ends waits for it.
  const bool can = !unit.empty();
  // The callback gets either an advert or an error, never both. The queue keeps no reference to
  // the advert, so the receiver must hold the pointer in order to show it.
  Later(can ? S().options.load_delay : 0, [unit, can, callback = std::move(callback)] {
    if (!callback) return;
    if (!can) return callback(nullptr, Sdk::AdError{"no unit identifier"});
    if (NoFill()) return callback(nullptr, Sdk::AdError{"No fill"});
    auto ad = std::make_shared<Ad>();
    AdAccess::Setup(*ad, unit);
    callback(std::move(ad), std::nullopt);
  });
}

// Shows a loaded SDK advert; `on_reward` (rewarded only) runs when it is watched to its end.
void ShowSdkAd(const std::shared_ptr<Sdk::FullScreenAd>& ad, Kind kind, std::function<void(const Sdk::Reward&)> on_reward) {
  // Weak, so an open advert does not keep its object alive. If the owner lets go early, the closed
  // callback is dropped, but a reward that was earned is still paid, and before the closed
  // callback when both run.
  std::weak_ptr<Sdk::FullScreenAd> weak = ad;
  if (!ad->CanShowAd() || !Open(kind, AdAccess::Unit(*ad), false, [weak, on_reward](bool watched) {
        if (watched && on_reward) on_reward(Sdk::Reward{"coins", 10});
        if (auto a = weak.lock())
          if (a->OnAdFullScreenContentClosed) a->OnAdFullScreenContentClosed();
      })) {
    Later(0, [weak] {
      if (auto a = weak.lock())
        if (a->OnAdFullScreenContentFailed) a->OnAdFullScreenContentFailed(Sdk::AdError{"the advert cannot show"});
    });
    return;
  }
  // Marked before the callbacks, so a handler already sees the advert as shown.
  AdAccess::MarkShown(*ad);
  if (ad->OnAdFullScreenContentOpened) ad->OnAdFullScreenContentOpened();
  if (ad->OnAdImpressionRecorded) ad->OnAdImpressionRecorded();
  if (ad->OnAdPaid) ad->OnAdPaid(Sdk::AdValue{0, "USD"});
}
}  // namespace

void Sdk::InterstitialAd::Load(const std::string& unit_id, const AdRequest&, LoadCallback callback) {
  LoadSdkAd<InterstitialAd>(unit_id, std::move(callback));
}
// shared_from_this needs an object owned by a shared_ptr, which LoadSdkAd provides with
// make_shared.
void Sdk::InterstitialAd::Show() {
  ShowSdkAd(shared_from_this(), Kind::Interstitial, nullptr);
}
void Sdk::RewardedAd::Load(const std::string& unit_id, const AdRequest&, LoadCallback callback) {
  LoadSdkAd<RewardedAd>(unit_id, std::move(callback));
}
void Sdk::RewardedAd::Show(std::function<void(const Reward&)> on_reward) {
  ShowSdkAd(shared_from_this(), Kind::Rewarded, std::move(on_reward));
}

Sdk::BannerView::BannerView(std::string unit_id, BannerPosition position)
    : unit_(std::move(unit_id)), position_(position) {
  S().banners.push_back(this);
}
Sdk::BannerView::~BannerView() {
  *alive_ = false;
  std::erase(S().banners, this);
}
void Sdk::BannerView::LoadAd(const AdRequest&) {
  const bool can = !unit_.empty();
  std::weak_ptr<bool> alive = alive_;
  Later(can ? S().options.load_delay : 0, [this, alive, can] {
    // The flag is tested before any member is read, because the view may have been destructed
    // while the load was queued. A load that does not fill ends silently.
    const auto a = alive.lock();
    if (!a || !*a || destroyed_ || !can || NoFill()) return;
    AdAccess::SetLoaded(*this);
    EnsurePanel();
  });
}
// The view stays in the banner list until its destructor, and destroyed_ is not cleared here, so a
// later LoadAd has no effect.
void Sdk::BannerView::Destroy() {
  destroyed_ = true;
  loaded_ = false;
}

// ---- the stand-in ----

StandIn::Options& StandIn::options() { return S().options; }
std::optional<StandIn::Showing> StandIn::showing() {
  if (!S().current) return std::nullopt;
  return S().current->info;
}
bool StandIn::closeButtonShown() { return CloseShown(); }
bool StandIn::Close() {
  if (!S().current) return false;
  // CloseShown is evaluated before Finish clears the advert; closing before the button appears
  // counts as not watched.
  Finish(CloseShown());
  return true;
}
int StandIn::bannerCount() {
  return static_cast<int>(std::count_if(S().banners.begin(), S().banners.end(),
                                        [](const Sdk::BannerView* b) { return b->loaded() && !b->destroyed(); }));
}
int StandIn::pendingCount() { return static_cast<int>(S().pending.size()); }
StandIn::Box StandIn::CloseButtonRect() {
  const float w = static_cast<float>(Screen::width());
  // A screen 1280 wide gives a side of 80 and a gap of 20, so x is 1180 and y is 20. Below a width
  // of 384 the side stays at 24.
  const float side = std::max(24.0f, w / 16);
  return {w - side - side / 4, side / 4, side, side};
}
StandIn::Box StandIn::BannerRect(BannerPosition p) {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // At 1280 by 720 the banner is 320 wide and about 51 high; at 2560 wide it is 640. On a screen
  // narrower than 320 it takes the full width.
  const float bw = std::min(w, 320.0f * std::max(1.0f, w / 1280)), bh = std::max(20.0f, h / 14);
  // Starts at the top centre; each case below changes only the axis that differs.
  float x = (w - bw) / 2, y = 0;
  switch (p) {
    case BannerPosition::Top: break;
    case BannerPosition::TopLeft: x = 0; break;
    case BannerPosition::TopRight: x = w - bw; break;
    case BannerPosition::Bottom: y = h - bh; break;
    case BannerPosition::BottomLeft: x = 0, y = h - bh; break;
    case BannerPosition::BottomRight: x = w - bw, y = h - bh; break;
    case BannerPosition::Center: y = (h - bh) / 2; break;
  }
  return {x, y, bw, bh};
}

}  // namespace eng::Ads

namespace eng {

void services::InstallAds(Runtime& rt) { rt.AddPhaseHook(Phase::Input, Ads::Tick, "ads"); }

void services::ResetAds() {
  Ads::State& s = Ads::S();
  s.options = {};
  s.pending.clear();
  // Dropped without calling finish, so no listener hears of an advert cut off by a reset.
  s.current.reset();
  s.capture.reset();
  s.loaded_placements.clear();
  s.engine_initialized = s.sdk_initialized = false;
  // Destroy leaves the list unchanged, which makes it usable inside this loop; the views belong to
  // their holders and leave the list when destructed.
  for (Ads::Sdk::BannerView* b : s.banners) b->Destroy();
  Ads::PanelObject() = nullptr;
}


}  // namespace eng
