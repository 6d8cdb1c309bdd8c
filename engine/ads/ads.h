#pragma once
// Adverts. No advert network is reachable from the game, so both providers the game drives
// (the mobile advertising SDK, `Sdk`, and the engine's own advert service, `Advertisement`)
// are this one local stand-in:
// - a load succeeds `load_delay` seconds of real time later, unless the stored setting
//   "ads_no_fill" is 1 (then it fails with "No fill");
// - an interstitial or rewarded advert is a full-screen panel reading "Advert" and its kind,
//   whose close button appears `close_delay` seconds after it opened; closing then reports
//   completed, closing a rewarded one earlier reports skipped (the headless stand-in's
//   `Close`); without a window a show completes after `headless_frames` frames;
// - a banner is a strip reading "Banner" at its position.
// Everything runs on the main thread; callbacks come from the frame's Input phase.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Component;
}

namespace eng::Ads {

enum class Kind { Interstitial = 0, Rewarded = 1 };
enum class ShowCompletion { Completed = 0, Skipped = 1 };
enum class BannerPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// ---- the engine's advert service: placements by identifier ----
class IInitializationListener {
 public:
  virtual ~IInitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(const std::string& message) = 0;
};
class ILoadListener {
 public:
  virtual ~ILoadListener() = default;
  virtual void OnAdsAdLoaded(const std::string& placement) = 0;
  virtual void OnAdsFailedToLoad(const std::string& placement, const std::string& message) = 0;
};
class IShowListener {
 public:
  virtual ~IShowListener() = default;
  virtual void OnShowFailure(const std::string& placement, const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placement) = 0;
  virtual void OnShowClick(const std::string& placement) = 0;
  virtual void OnShowComplete(const std::string& placement, ShowCompletion state) = 0;
};

// A listener that is a component is called only while that component lives.
namespace Advertisement {
bool isSupported();  // false when the stand-in says so (`Options::engine_supported`)
bool isInitialized();
// Completes on the next frame; a second call reports complete again.
void Initialize(const std::string& game_id, bool test_mode, IInitializationListener* listener);
// Before initialisation, or for an empty identifier, the load fails on the next frame.
void Load(const std::string& placement, ILoadListener* listener);
// A placement that is not loaded fails to show (on the next frame); a shown one is no
// longer loaded. A show while another advert is on screen fails.
void Show(const std::string& placement, IShowListener* listener);
}  // namespace Advertisement

struct AdAccess;

// ---- the mobile advertising SDK: adverts as objects ----
namespace Sdk {
struct AdError {
  std::string message;
};
struct AdValue {
  long long value = 0;
  std::string currency;
};
struct Reward {
  std::string type;
  double amount = 0;
};
struct AdRequest {
  std::vector<std::string> keywords;
};

// Initialises on the next frame.
void Initialize(std::function<void()> on_complete);
bool isInitialized();

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  std::function<void(const AdValue&)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded, OnAdClicked, OnAdFullScreenContentOpened, OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
  // Loaded, not shown yet and not destroyed.
  bool CanShowAd() const { return !shown_ && !destroyed_; }
  void Destroy() { destroyed_ = true; }
  const std::string& responseInfo() const { return response_; }

 protected:
  friend struct ::eng::Ads::AdAccess;
  bool shown_ = false, destroyed_ = false;
  std::string unit_, response_;
};

class InterstitialAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
  // Calls back `load_delay` later with the advert, or with an error on no fill or an
  // empty unit identifier.
  static void Load(const std::string& unit_id, const AdRequest& request, LoadCallback callback);
  // Opens the panel; an advert that cannot show reports the full-screen failure.
  void Show();
};

class RewardedAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
  static void Load(const std::string& unit_id, const AdRequest& request, LoadCallback callback);
  // `on_reward` runs when the advert is watched to its end, before it closes.
  void Show(std::function<void(const Reward&)> on_reward);
};

// A banner strip; it shows once loaded and until destroyed.
class BannerView {
 public:
  BannerView(std::string unit_id, BannerPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;
  void LoadAd(const AdRequest& request);
  void Destroy();
  bool loaded() const { return loaded_; }
  bool destroyed() const { return destroyed_; }
  BannerPosition position() const { return position_; }
  int loadCount() const { return load_count_; }

 private:
  friend struct ::eng::Ads::AdAccess;
  std::string unit_;
  BannerPosition position_;
  bool loaded_ = false, destroyed_ = false;
  int load_count_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
}  // namespace Sdk

// ---- the stand-in itself ----
namespace StandIn {
struct Options {
  float load_delay = 0.5f;   // seconds of real time a load takes
  float close_delay = 5;     // seconds before the panel's close button appears
  int headless_frames = 30;  // frames a show lasts without a window
  bool engine_supported = true;
  // The engine placements that are rewarded (the others are interstitials).
  std::vector<std::string> rewarded_placements = {"rewardedVideo"};
};
// Changed by tests; back to the defaults at every reset.
Options& options();

struct Showing {
  Kind kind = Kind::Interstitial;
  std::string id;        // the placement or unit identifier
  float opened = 0;      // real time it opened
  bool engine = false;   // shown through the engine's service
};
// The advert on screen, if any.
std::optional<Showing> showing();
// The close button is up.
bool closeButtonShown();
// Closes the advert on screen as its close button does, even before the button shows
// (then a rewarded advert reports skipped). False when nothing shows.
bool Close();
// Live banner views that are loaded, in creation order.
int bannerCount();
// Loads and shows that are still to call back.
int pendingCount();
// The panel's and the banner's drawing rectangles in screen pixels (x, y, w, h).
struct Box {
  float x = 0, y = 0, w = 0, h = 0;
};
Box CloseButtonRect();
Box BannerRect(BannerPosition p);
}  // namespace StandIn

}  // namespace eng::Ads
