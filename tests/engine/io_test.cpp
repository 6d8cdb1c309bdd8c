/*
 * Checks the engine's folder lookup, file access, Base64 and XML helpers against real directories
 * and fixed strings. The folder and file tests share a fixture that makes a fresh temporary
 * directory, sets it as the data folder so that relative paths land in it, and gathers error log
 * lines for the tests to search. Its teardown undoes these global settings, and the tests that
 * change environment variables put them back, so one case does not affect the next. The Base64 and
 * XML tests work in memory and use no fixture.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/base64.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/xml.h"

namespace fs = std::filesystem;

namespace BANNERET_UNIT {

fs::path MakeTempDir() {
  std::string tmpl = (fs::temp_directory_path() / "banneret-io-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer. The check
  // is EXPECT and not ASSERT because a fatal check cannot be used in a function that returns a
  // value. The caller has to remove the folder.
  EXPECT_NE(::mkdtemp(tmpl.data()), nullptr);
  return tmpl;
}

// Points the data folder at a fresh directory and collects log lines.
class IoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = MakeTempDir();
    eng::SetDataDir(root_);
    // The sink holds a pointer to this fixture, so it must be taken out again before the fixture
    // goes away. The message is copied into a string because a view need not stay valid after the
    // call.
    oldSink_ = eng::SetLogSink([this](eng::LogLevel level, std::string_view m) {
      if (level == eng::LogLevel::Error) errors_.emplace_back(m);
    });
  }
  void TearDown() override {
    eng::SetLogSink(oldSink_);
    // An empty path clears the override. This is done before the tree is deleted, so the data
    // folder setting does not go on naming a removed directory.
    eng::SetDataDir({});
    fs::remove_all(root_);
  }
  // Looks for the text anywhere in an error line, so tests can check for a path without fixing the
  // wording around it.
  bool ErrorMentions(const std::string& text) const {
    for (const auto& e : errors_)
      if (e.find(text) != std::string::npos) return true;
    return false;
  }
  // Directory iteration has no set order, so the names are sorted to let two listings be compared.
  // Subfolders are named but not entered.
  std::vector<std::string> Listing(const fs::path& dir) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
  std::vector<std::string> errors_;
  eng::LogSink oldSink_;
};

// ---- data and content folders

class ScopedEnv {
 public:
  // The name is kept as a pointer and not copied, so pass a string literal or something that
  // outlives the object. The old value is copied, since later changes to the environment may
  // overwrite what getenv returned.
  explicit ScopedEnv(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~ScopedEnv() {
    // An unset variable and an empty one are told apart, so a variable that did not exist before
    // is removed again and not left empty.
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // An empty argument removes the variable. A test that needs a variable to be set but empty has
  // to call setenv itself.
  void Set(const std::string& v) const {
    if (v.empty())
      ::unsetenv(name_);
    else
      ::setenv(name_, v.c_str(), 1);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

using IoPaths = IoTest;

TEST_F(IoPaths, DataDirPrecedence) {
  // These guards put the real values back when the test ends, also when a fatal check leaves it
  // early.
  ScopedEnv envData("BANNERET_DATA_DIR"), envXdg("XDG_DATA_HOME"), envHome("HOME");
  struct Case {
    const char* name;
    // "" = unset; values are under root_, except a leading '!' passes the rest as is
    std::string flag, env, xdg, home;
    std::string expected;
  };
  const Case cases[] = {
      {"flag beats all", "flag", "env", "xdg", "home", "flag"},
      {"env beats XDG", "", "env", "xdg", "home", "env"},
      {"XDG beats home", "", "", "xdg", "home", "xdg/banneret"},
      {"home last", "", "", "", "home", "home/.local/share/banneret"},
      {"relative XDG ignored", "", "", "!rel/xdg", "home", "home/.local/share/banneret"},
      {"nested flag folder created", "a/b/c", "", "", "home", "a/b/c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty value must stay empty: joined to root_ it would name the root folder and count as
    // set.
    auto abs = [&](const std::string& v) { return v.empty() ? std::string() : (root_ / v).string(); };
    // The "!" is cut off and the rest passed as it stands, so "!rel/xdg" sets the relative path
    // "rel/xdg". The lookup has to skip it and fall back to the home folder.
    const bool relXdg = !c.xdg.empty() && c.xdg[0] == '!';
    eng::SetDataDir(c.flag.empty() ? fs::path() : root_ / c.flag);
    envData.Set(abs(c.env));
    envXdg.Set(relXdg ? c.xdg.substr(1) : abs(c.xdg));
    envHome.Set(abs(c.home));

    // The flag and BANNERET_DATA_DIR name the folder itself, while the shared locations get a
    // "banneret" part added: "xdg" becomes "xdg/banneret".
    const fs::path expected = root_ / c.expected;
    EXPECT_EQ(eng::DataDir(), expected);
    EXPECT_TRUE(fs::is_directory(expected)) << "DataDir() must create the folder";
  }
  eng::SetDataDir(root_);
}

TEST_F(IoPaths, EmptyEnvValueCountsAsUnset) {
  ScopedEnv envData("BANNERET_DATA_DIR"), envXdg("XDG_DATA_HOME");
  // The fixture's own override would win over the environment, so it is cleared first.
  eng::SetDataDir({});
  ::setenv("BANNERET_DATA_DIR", "", 1);
  envXdg.Set((root_ / "xdg").string());
  EXPECT_EQ(eng::DataDir(), root_ / "xdg" / "banneret");
  eng::SetDataDir(root_);
}

// The content folder is looked for in the order override, environment variable, then "content" in
// the working directory. Unlike the data folder, it is not created by asking for it.
TEST_F(IoPaths, ContentDirPrecedence) {
  ScopedEnv envContent("BANNERET_CONTENT_DIR");
  envContent.Set("");
  EXPECT_EQ(eng::ContentDir(), fs::current_path() / "content");
  envContent.Set((root_ / "env-content").string());
  EXPECT_EQ(eng::ContentDir(), root_ / "env-content");
  eng::SetContentDir(root_ / "flag-content");
  EXPECT_EQ(eng::ContentDir(), root_ / "flag-content");
  // Clearing the override brings the environment value back into force, and it also keeps the
  // override from leaking into later tests.
  eng::SetContentDir({});
  EXPECT_EQ(eng::ContentDir(), root_ / "env-content");
  EXPECT_FALSE(fs::exists(root_ / "env-content")) << "content is read-only; never created";
}

// ---- files

using IoFile = IoTest;

TEST_F(IoFile, WriteReadRoundTripUnderDataDir) {
  ASSERT_TRUE(eng::File::WriteText("saves/slot1.txt", "first"));
  EXPECT_TRUE(fs::exists(root_ / "saves" / "slot1.txt")) << "relative paths live in DataDir()";
  ASSERT_TRUE(eng::File::WriteText("saves/slot1.txt", "second, longer text"));
  EXPECT_EQ(eng::File::ReadText("saves/slot1.txt"), "second, longer text");
  EXPECT_EQ(Listing(root_ / "saves"), std::vector<std::string>{"slot1.txt"}) << "no temporary left";

  // Covers each byte value once, including NUL and line breaks, which a text-mode or string-based
  // path could cut short or change.
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  ASSERT_TRUE(eng::File::WriteBytes("bytes.bin", all));
  EXPECT_EQ(eng::File::ReadBytes("bytes.bin"), all);

  ASSERT_TRUE(eng::File::WriteText("empty.txt", ""));
  // An empty file reads as an empty string. This differs from a missing file, which reads as
  // nullopt.
  EXPECT_EQ(eng::File::ReadText("empty.txt"), "");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(IoFile, AbsolutePathsUsedAsGiven) {
  // This folder lies outside root_, so the fixture's teardown does not delete it and the test has
  // to do so itself.
  const fs::path other = MakeTempDir();
  const fs::path file = other / "abs.txt";
  EXPECT_TRUE(eng::File::WriteText(file, "x"));
  EXPECT_TRUE(eng::File::Exists(file));
  EXPECT_FALSE(eng::File::Exists("abs.txt"));
  EXPECT_EQ(eng::File::ReadText(file), "x");
  fs::remove_all(other);
}

TEST_F(IoFile, ReplaceKeepsPermissions) {
  ASSERT_TRUE(eng::File::WriteText("private.txt", "a"));
  fs::permissions(root_ / "private.txt", fs::perms::owner_read | fs::perms::owner_write);
  // The new content goes to a temporary that is renamed over the target. The old file's mode has
  // to be carried over, or a private file could become readable by others after a save.
  ASSERT_TRUE(eng::File::WriteText("private.txt", "b"));
  EXPECT_EQ(fs::status(root_ / "private.txt").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(IoFile, FailedWriteKeepsOldFileAndLeavesNoTemporary) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& target)> obstruct;
    bool oldFileExists;
  };
  const Case cases[] = {
      // rename() cannot replace a folder
      {"target is a folder", [](const fs::path& t) { fs::create_directories(t / "inside"); }, false},
      // a crash left something at the temporary's name that cannot be cleared
      {"temporary blocked", [](const fs::path& t) { fs::create_directories(eng::File::TempPathFor(t) / "inside"); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own folder, named after the case, so the listings and the logged path
    // belong to that case alone.
    const fs::path dir = root_ / c.name;
    const fs::path target = dir / "data.txt";
    // The old file has to be written before the obstruction is put in place, because that write
    // would be blocked as well.
    if (c.oldFileExists) {
      ASSERT_TRUE(eng::File::WriteText(target, "old content"));
    }
    c.obstruct(target);
    // The listing is taken after the obstruction, so the blocking folder counts as already there
    // and just the failed writes can change the result.
    const auto before = Listing(dir);
    errors_.clear();

    EXPECT_FALSE(eng::File::WriteText(target, "new content"));
    EXPECT_FALSE(eng::File::WriteBytes(target, std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(ErrorMentions(dir.string())) << "failure is logged with the path";
    EXPECT_EQ(Listing(dir), before) << "nothing added or removed";
    if (c.oldFileExists) {
      EXPECT_EQ(eng::File::ReadText(target), "old content");
    }
  }
}

TEST_F(IoFile, StaleTemporaryFromCrashIsReplaced) {
  ASSERT_TRUE(eng::File::WriteText("game.sav", "good"));
  // A relative path is resolved against the data folder here too, so the temporary found is the
  // one the writer uses for the same name.
  const fs::path temp = eng::File::TempPathFor("game.sav");
  EXPECT_EQ(temp.parent_path(), root_) << "temporary must be in the same folder for rename()";
  {
    std::FILE* f = std::fopen(temp.c_str(), "w");
    std::fputs("half writ", f);
    std::fclose(f);
  }
  ::chmod(temp.c_str(), 0400);
  EXPECT_EQ(eng::File::ReadText("game.sav"), "good") << "a torn temporary never shows";
  // The leftover was made read-only, so an ordinary user cannot simply open it for writing. The
  // write has to get it out of the way first, and the last check wants nothing left at that name.
  ASSERT_TRUE(eng::File::WriteText("game.sav", "better"));
  EXPECT_EQ(eng::File::ReadText("game.sav"), "better");
  EXPECT_FALSE(fs::exists(temp));
}

TEST_F(IoFile, ReadMissingIsQuietReadFolderIsAnError) {
  EXPECT_EQ(eng::File::ReadText("missing.txt"), std::nullopt);
  EXPECT_EQ(eng::File::ReadBytes("missing.bin"), std::nullopt);
  EXPECT_TRUE(errors_.empty()) << "a missing file is normal (first run)";
  // A folder exists but cannot be read as a file, so this time the nullopt comes with a logged
  // error.
  fs::create_directory(root_ / "folder");
  EXPECT_EQ(eng::File::ReadText("folder"), std::nullopt);
  EXPECT_TRUE(ErrorMentions("folder"));
}

// The result tells whether a file is there afterwards, not whether one was created. An existing
// file gives true and keeps its data, while a folder of that name gives false.
TEST_F(IoFile, CreateEmptyIfMissing) {
  EXPECT_TRUE(eng::File::CreateEmptyIfMissing("a/b/new.txt"));
  EXPECT_EQ(eng::File::ReadText("a/b/new.txt"), "");
  ASSERT_TRUE(eng::File::WriteText("kept.txt", "data"));
  EXPECT_TRUE(eng::File::CreateEmptyIfMissing("kept.txt"));
  EXPECT_EQ(eng::File::ReadText("kept.txt"), "data") << "an existing file is left alone";
  fs::create_directory(root_ / "dir");
  EXPECT_FALSE(eng::File::CreateEmptyIfMissing("dir"));
}

TEST_F(IoFile, MakeDirsAndDelete) {
  EXPECT_TRUE(eng::File::MakeDirs("x/y/z"));
  EXPECT_TRUE(eng::File::MakeDirs("x/y/z")) << "existing folder is fine";
  EXPECT_TRUE(fs::is_directory(root_ / "x/y/z"));
  ASSERT_TRUE(eng::File::WriteText("plain", "f"));
  EXPECT_FALSE(eng::File::MakeDirs("plain/sub")) << "a file is in the way";

  EXPECT_TRUE(eng::File::Delete("plain"));
  EXPECT_FALSE(eng::File::Exists("plain"));
  EXPECT_TRUE(eng::File::Delete("plain")) << "already gone counts as deleted";
  // The folder x still holds y/z, so a refused delete must leave the whole tree in place.
  EXPECT_FALSE(eng::File::Delete("x")) << "a non-empty folder is not removed";
  EXPECT_TRUE(fs::is_directory(root_ / "x/y/z"));
}

// ---- base64

TEST(IoBase64, KnownVectors) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xff\xfe", "//4="},
  };
  // Three bytes make four characters, and a shorter last group is filled with "=". For FF FE the
  // bits split into 63, 63 and 56, which are "/", "/" and "4", so the row also covers the standard
  // alphabet's slash.
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(eng::Base64Encode(plain), encoded);
    EXPECT_EQ(eng::Base64DecodeText(encoded), plain);
  }
}

TEST(IoBase64, RoundTripsEveryByteAndLength) {
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(255 - i);
  // The lengths 0 to 256 cover the three possible remainders many times, along with the empty
  // input.
  for (size_t len = 0; len <= all.size(); ++len) {
    const std::span<const uint8_t> part(all.data(), len);
    const std::string text = eng::Base64Encode(part);
    // Each started group of three bytes takes four characters: 1 byte gives 3 / 3 * 4 = 4, and 4
    // bytes give 6 / 3 * 4 = 8. The integer division has to come before the multiplication.
    EXPECT_EQ(text.size(), (len + 2) / 3 * 4);
    const auto back = eng::Base64Decode(text);
    ASSERT_TRUE(back.has_value()) << len;
    EXPECT_TRUE(std::equal(back->begin(), back->end(), part.begin(), part.end())) << len;
  }
}

TEST(IoBase64, StrictRejections) {
  // One byte needs just the top two bits of its second character. In "Zh==" the h is 33, or
  // 100001, so an unused bit is set, whereas "Zg==" has 100000. Refusing such text leaves one
  // valid spelling for each value. The NUL row gives its length, since the literal would otherwise
  // end at the NUL.
  const std::pair<const char*, std::string> cases[] = {
      {"length not a multiple of 4", "Zm9"},  {"missing padding", "Zg"},
      {"too much padding", "Z==="},           {"only padding", "===="},
      {"padding in the middle", "Zg==Zm9v"},  {"padding before data", "=Zm9"},
      {"non-zero pad bits (1 byte)", "Zh=="}, {"non-zero pad bits (2 bytes)", "Zm9="},
      {"URL-safe alphabet", "-_-_"},          {"line break", "Zm9v\nZm9v"},
      {"trailing newline", "Zm9vYmFy\n"},     {"space", "Zm9 v"},
      {"NUL byte", std::string("Zm9\0", 4)},  {"high byte", "Zm9\xc3"},
  };
  for (const auto& [why, text] : cases) {
    EXPECT_EQ(eng::Base64Decode(text), std::nullopt) << why;
    EXPECT_EQ(eng::Base64DecodeText(text), std::nullopt) << why;
  }
}

// ---- xml

TEST(IoXml, SaveDocumentRoundTripsExactly) {
  pugi::xml_document doc;
  pugi::xml_node root = eng::XmlNewDocument(doc, "root");
  // A parser turns bare tabs and line breaks in an attribute into spaces, so the writer has to
  // store them as character references for the value to come back unchanged.
  const std::string attr = "a\"b'<c>&d\ne\tf\rg";
  // The hard cases are text made of blanks alone, which pugixml drops by default, and "\r\n",
  // which parsers shorten to "\n" unless the "\r" is written as a reference.
  const std::string texts[] = {" ", "  lead and trail  ", "line1\r\nline2\n", "مرحبا 👋", "x<y&z>", ""};
  root.append_attribute("attr").set_value(attr.c_str());
  for (const std::string& t : texts) root.append_child("v").text().set(t.c_str());
  root.append_child("nested").append_child("leaf").append_attribute("n").set_value("1");

  for (const bool indented : {true, false}) {
    SCOPED_TRACE(indented ? "indented" : "raw");
    const std::string out = indented ? eng::XmlToString(doc) : eng::XmlToStringRaw(doc);
    // rfind with position 0 can match just at the start, so this asks whether the text begins with
    // the declaration.
    EXPECT_EQ(out.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << out;
    EXPECT_EQ(out.find("\n  <nested>") != std::string::npos, indented) << out;

    pugi::xml_document back;
    std::string error;
    ASSERT_TRUE(eng::XmlParseRoot(back, out, "root", &error)) << error;
    const pugi::xml_node r = back.document_element();
    EXPECT_EQ(r.attribute("attr").value(), attr);
    size_t i = 0;
    for (const pugi::xml_node v : r.children("v")) {
      // Stops before texts is read past its end if the parser returns more values than were
      // written. The count after the loop catches the opposite case.
      ASSERT_LT(i, std::size(texts));
      EXPECT_EQ(v.text().get(), texts[i]) << "value " << i;
      ++i;
    }
    EXPECT_EQ(i, std::size(texts));
    EXPECT_STREQ(r.child("nested").child("leaf").attribute("n").value(), "1");
  }
}

TEST(IoXml, BadDocumentsGiveAnErrorAndLeaveDocUnchanged) {
  struct Case {
    const char* name;
    std::string text;
    std::string errorPart;
  };
  const Case cases[] = {
      {"empty", "", "no root element"},
      {"only a declaration", "<?xml version=\"1.0\"?>", "no root element"},
      {"unclosed", "<root><a>", "line 1"},
      {"mismatch on line 3", "<root>\n  <a>\n  </b>\n</root>", "line 3"},
      {"two roots", "<root/><root/>", "more than one root"},
      {"junk after root", "<root/>junk", "text outside"},
      {"bad attribute", "<root a=1/>", "line 1"},
      {"not xml", "hello", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document doc;
    // The document starts with content of its own, so a parse that cleared or partly filled it
    // before failing would be noticed below.
    doc.append_child("previous");
    std::string error;
    EXPECT_FALSE(eng::XmlParse(doc, c.text, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    EXPECT_STREQ(doc.document_element().name(), "previous");
    // The same bad text is parsed again with no place for an error message, which must still give
    // false and not write through the null pointer.
    EXPECT_FALSE(eng::XmlParse(doc, c.text, nullptr)) << "error text is optional";
  }
}

TEST(IoXml, WrongRootNameIsRefused) {
  pugi::xml_document doc;
  std::string error;
  // The document is well formed but has another root. The error is expected to name both the root
  // found and the one wanted, and the document stays empty.
  EXPECT_FALSE(eng::XmlParseRoot(doc, "<save/>", "root", &error));
  EXPECT_NE(error.find("<save>"), std::string::npos) << error;
  EXPECT_NE(error.find("<root>"), std::string::npos) << error;
  EXPECT_FALSE(doc.document_element());
  // Comments and line breaks around the root are accepted, unlike stray text. The document refused
  // above is reused here, so a failed parse must not spoil it for the next one.
  EXPECT_TRUE(eng::XmlParseRoot(doc, "<!-- note -->\n<root/>\n", "root", &error)) << error;
}

}  // namespace
