// Device services: web addresses, clipboard, language, and the headless stand-ins tests script.
#include "engine/platform/device.h"

#include <map>
#include <string>

#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

namespace Device = eng::Device;

// The fixture's reset puts the headless stand-ins back to their defaults.
class DeviceTest : public test::EngineTest {};

// Each row runs through both OpenUrl and IsOpenableUrl, which must give the same verdict, so the
// check and the action cannot drift apart. A new row needs only its address and the expected
// answer.
TEST_F(DeviceTest, OpenUrlOpensOnlyHttpAndHttpsAddresses) {
  struct Case {
    // A std::string rather than a const char*, because the "endless" row is built at run time: 20
    // characters of prefix plus 3000 of path.
    const char* name;
    std::string url;
    bool opens;
  };
  const Case cases[] = {
      {"http", "http://example.com", true},
      {"https with path, query and fragment", "https://example.com/a/b?q=1&r=%20#top", true},
      {"scheme in capitals", "HTTPS://Example.COM/", true},
      {"port", "http://localhost:8080/", true},
      {"IPv6 host", "http://[::1]:80/x", true},
      {"international host", "https://пример.рф/", true},
      {"file", "file:///etc/passwd", false},
      {"javascript", "javascript:alert(1)", false},
      {"data", "data:text/html,<b>x</b>", false},
      {"ftp", "ftp://example.com", false},
      {"mailto", "mailto:someone@example.com", false},
      {"empty", "", false},
      {"scheme without host", "https://", false},
      {"scheme without slashes", "http:example.com", false},
      {"no scheme", "//example.com", false},
      {"scheme only as prefix of the host", "httpsexample.com", false},
      {"space in the host", "http://exa mple.com", false},
      {"leading space", " http://example.com", false},
      {"newline", "https://example.com/\nfile:///x", false},
      {"user name before the host", "https://example.com@evil.test/", false},
      {"backslash in the host", "https://evil.test\\@example.com/", false},
      {"port out of range", "http://example.com:99999/", false},
      {"empty port", "http://example.com:/", false},
      {"dots only", "http://../", false},
      {"unclosed IPv6", "http://[::1/", false},
      {"malformed UTF-8", "https://ex\xC3(ample.com/", false},
      {"endless", "https://example.com/" + std::string(3000, 'a'), false},
  };
  int opened = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each row, or a refusal logged by an earlier one would satisfy LogHas below, or
    // break the empty-log check of an accepted row.
    log.clear();
    // Taken before the call as a copy, since a refused address must leave the previously opened
    // one in place.
    const std::string before = Device::Headless::lastOpenedUrl();
    EXPECT_EQ(Device::OpenUrl(c.url), c.opens);
    EXPECT_EQ(Device::IsOpenableUrl(c.url), c.opens);
    if (c.opens) {
      ++opened;
      EXPECT_EQ(Device::Headless::lastOpenedUrl(), c.url);
      EXPECT_TRUE(log.empty());
    } else {
      EXPECT_EQ(Device::Headless::lastOpenedUrl(), before) << "a refused address opens nothing";
      EXPECT_TRUE(LogHas("open url: refused")) << "and says so";
    }
  }
  // Catches an address opened twice, or a refused one that was counted, which comparing the last
  // address alone could miss.
  EXPECT_EQ(Device::Headless::openedCount(), opened);
}

TEST_F(DeviceTest, RefusedAddressIsLoggedOnOneShortLine) {
  // 511 characters in all: 9 of address, a newline, a control character and 500 of padding. The
  // limit of 400 below therefore holds only if the message shortens the address.
  Device::OpenUrl("file:///x\n\x01" + std::string(500, 'y'));
  // An ASSERT, because the lines below index log[0].
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].find('\n'), std::string::npos);
  EXPECT_LT(log[0].size(), 400u);
}

TEST_F(DeviceTest, ClipboardRoundTripsAndRefusesBrokenText) {
  EXPECT_EQ(Device::ClipboardText(), "");
  EXPECT_TRUE(Device::SetClipboardText("Код клана: 42 🛡"));
  EXPECT_EQ(Device::ClipboardText(), "Код клана: 42 🛡");
  // The byte 0xFF never occurs in valid UTF-8.
  EXPECT_FALSE(Device::SetClipboardText("bad \xFF text"));
  // The explicit length of 10 keeps the NUL and what follows it. Without it the string would end
  // at "nul", which is ordinary text.
  EXPECT_FALSE(Device::SetClipboardText(std::string("nul\0inside", 10)));
  EXPECT_EQ(Device::ClipboardText(), "Код клана: 42 🛡") << "a refused text leaves the clipboard alone";
  // Empty text is a valid value that clears the clipboard, unlike the refused texts above, which
  // leave it unchanged.
  EXPECT_TRUE(Device::SetClipboardText(""));
  EXPECT_EQ(Device::ClipboardText(), "");
}

TEST(DeviceLanguage, LocalesMapToLanguageNames) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // The rows cover both separators ("pt_BR", "pt-PT"), an encoding after a dot, a modifier after
  // "@" and swapped letter case ("DE_de"). For Chinese the region or script picks the name, and a
  // bare "zh" stays "Chinese".
  const Case cases[] = {
      {"en_US.UTF-8", "English"},
      {"en", "English"},
      {"ru_RU.UTF-8", "Russian"},
      {"uk_UA", "Ukrainian"},
      {"be_BY@latin", "Belarusian"},
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_TW.Big5", "ChineseTraditional"},
      {"zh_HK", "ChineseTraditional"},
      {"zh-Hant", "ChineseTraditional"},
      {"zh-Hans-HK", "ChineseSimplified"},  // the script wins over the region
      {"zh", "Chinese"},
      {"ja_JP.eucJP", "Japanese"},
      {"pt_BR.UTF-8", "Portuguese"},
      {"pt-PT", "Portuguese"},
      {"es_ES", "Spanish"},
      {"es-419", "Spanish"},
      {"ar_EG.UTF-8", "Arabic"},
      {"tr_TR", "Turkish"},
      {"de_DE.UTF-8@euro", "German"},
      {"fr_CA", "French"},
      {"it_IT", "Italian"},
      {"th_TH", "Thai"},
      {"DE_de", "German"},
      {"C", "Unknown"},
      {"C.UTF-8", "Unknown"},
      {"POSIX", "Unknown"},
      {"", "Unknown"},
      {"x", "Unknown"},
      {"12_34", "Unknown"},
      {"tlh_QO", "Unknown"},  // a language we have no name for
      {"_US", "Unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(Device::LanguageFromLocale(c.locale), c.language);
  }
}

TEST(DeviceLanguage, EnvironmentFollowsTheUsualPrecedence) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    const char* name;
    Env env;
    std::string locale;
  };
  // LANGUAGE is a colon-separated list that outranks LANG, but only when the locale is a real one:
  // with LANG=C the result is empty even though LANGUAGE says "ru".
  const Case cases[] = {
      {"nothing set", {}, ""},
      {"LANG", {{"LANG", "fr_FR.UTF-8"}}, "fr_FR.UTF-8"},
      {"LC_MESSAGES over LANG", {{"LANG", "fr_FR"}, {"LC_MESSAGES", "de_DE"}}, "de_DE"},
      {"LC_ALL over all", {{"LANG", "fr_FR"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "ja_JP"}}, "ja_JP"},
      {"empty values are unset", {{"LC_ALL", ""}, {"LANG", "it_IT"}}, "it_IT"},
      {"LANGUAGE's first entry wins", {{"LANG", "en_US"}, {"LANGUAGE", "ru:en"}}, "ru"},
      {"LANGUAGE skips empty entries", {{"LANG", "en_US"}, {"LANGUAGE", "::pt_BR:en"}}, "pt_BR"},
      {"LANGUAGE is ignored in the C locale", {{"LANG", "C"}, {"LANGUAGE", "ru"}}, ""},
      {"C.UTF-8 is no language", {{"LC_ALL", "C.UTF-8"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stands in for getenv, so the test neither reads nor changes the process environment. An
    // unset name gives nullptr and a set but empty one gives "", two cases the code under test has
    // to treat alike.
    const auto get = [&](const char* n) -> const char* {
      auto it = c.env.find(n);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(Device::LocaleFromEnvironment(get), c.locale);
  }
}

TEST_F(DeviceTest, HeadlessStandInsReplayWhatTestsScript) {
  EXPECT_EQ(Device::backend(), Device::Backend::Headless);
  EXPECT_EQ(Device::InternetReachability(), Device::Reachability::ViaLocalAreaNetwork);
  EXPECT_EQ(Device::Language(), "English");
  EXPECT_EQ(Device::PlatformId(), "Linux");
  // The extra parentheses keep the macro from splitting its argument at the commas inside the
  // braces.
  EXPECT_EQ(Device::Now(), (Device::LocalTime{2024, 1, 1, 12, 0, 0}));

  Device::Headless::SetReachability(Device::Reachability::NotReachable);
  Device::Headless::SetLocale("ru_RU.UTF-8");
  Device::Headless::SetPlatform("Android");
  // Thirty seconds before midnight, so a clock that ran past that point would change the day, hour
  // and minute checked below.
  Device::Headless::SetClock({2025, 3, 17, 23, 59, 30});
  Frames(100);  // the scripted clock stands still
  EXPECT_EQ(Device::InternetReachability(), Device::Reachability::NotReachable);
  EXPECT_EQ(Device::Language(), "Russian");
  EXPECT_EQ(Device::PlatformId(), "Android");
  const Device::LocalTime t = Device::Now();
  EXPECT_EQ(t.day, 17);
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);

  // Called by hand to show that the defaults return in the middle of a test, after each of them
  // was changed above.
  Device::Headless::Reset();
  EXPECT_EQ(Device::Language(), "English");
  EXPECT_EQ(Device::InternetReachability(), Device::Reachability::ViaLocalAreaNetwork);
}

// The real backend, without a window and without opening anything.
TEST_F(DeviceTest, RealBackendReadsTheMachine) {
  Device::SetBackend(Device::Backend::Real);
  const Device::LocalTime t = Device::Now();
  // The real clock can't be predicted, so only ranges are checked.
  EXPECT_GE(t.day, 1);
  EXPECT_LE(t.day, 31);
  EXPECT_GE(t.hour, 0);
  EXPECT_LE(t.hour, 23);
  EXPECT_GE(t.minute, 0);
  EXPECT_LE(t.minute, 59);
  // Also requires a full calendar year: one counted from 1900, as in std::tm, would read 124 for
  // 2024 and fail.
  EXPECT_GE(t.year, 2024);
  // Any of the three answers passes, since the result depends on the network of the machine
  // running the test.
  const auto r = Device::InternetReachability();
  EXPECT_TRUE(r == Device::Reachability::NotReachable || r == Device::Reachability::ViaCarrierDataNetwork ||
              r == Device::Reachability::ViaLocalAreaNetwork);
  EXPECT_FALSE(Device::Language().empty());
  EXPECT_EQ(Device::PlatformId(), "Linux");
  EXPECT_TRUE(Device::SetClipboardText("kept in the game without a window"));
  EXPECT_EQ(Device::ClipboardText(), "kept in the game without a window");
  // An address that is refused, so the real backend launches nothing while the test runs.
  EXPECT_FALSE(Device::OpenUrl("file:///etc/passwd"));
  EXPECT_EQ(Device::Headless::openedCount(), 0);
}

}  // namespace
