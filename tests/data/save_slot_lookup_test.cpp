// The slot readers' look-ups by name (save_slot::Find, FindAttr and the accessors over
// them) give what pugixml's own scans give, whatever order they are asked in and whatever
// the document holds, and keep naming what is missing.
#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/save_slot.h"
#include "engine/io/xml.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

save_slot::Source Parse(const std::string& xml) {
  save_slot::Source s;
  s.form = save_slot::Form::Xml;
  s.file = "T0.xml";
  EXPECT_TRUE(eng::XmlParse(s.doc, xml, nullptr)) << xml;
  s.root = s.doc.document_element();
  return s;
}

// "<e_0 .../><e_1 .../>...", element i with attributes a_0..a_{attrs-1}.
std::string Elements(int count, int attrs, const std::string& extra = "") {
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += "<e_" + std::to_string(i);
    for (int a = 0; a < attrs; ++a) out += " a_" + std::to_string(a) + "=\"" + std::to_string(100 * i + a) + "\"";
    out += "/>";
  }
  return out + extra;
}

// One element with twenty attributes, a_0 .. a_12 and then a_0 .. a_6 again.
std::string AttributesTwice() {
  std::string out = "<e_0";
  for (int i = 0; i < 20; ++i) out += " a_" + std::to_string(i % 13) + "=\"" + std::to_string(i) + "\"";
  return out + "/>";
}

struct Doc {
  const char* what;
  std::string xml;
};

// Few and many children and attributes, names given twice (the first counts), items
// without a name (text, comments) among them.
std::vector<Doc> Docs() {
  return {
      {"few", "<root>" + Elements(5, 3) + "</root>"},
      {"many", "<root>" + Elements(40, 20) + "</root>"},
      {"many, names twice",
       "<root>" + Elements(30, 0) + "<e_3 a_0=\"7\" a_1=\"8\" a_0=\"9\"/><e_1/>" + Elements(20, 0) + "</root>"},
      {"text and comments", "<root>x<!--c--><e_0 a_0=\"1\"/>y" + Elements(20, 2) + "<!--e_1--></root>"},
      {"attributes twice", "<root>" + AttributesTwice() + Elements(20, 1) + "</root>"},
  };
}

// Names asked: every item in document order, reversed, shuffled and twice each, with names
// the document lacks among them.
std::vector<std::vector<std::string>> Orders(const std::string& prefix, int count) {
  std::vector<std::string> in_order;
  for (int i = 0; i < count; ++i) in_order.push_back(prefix + std::to_string(i));
  std::vector<std::vector<std::string>> out{in_order, in_order, in_order, {}};
  std::reverse(out[1].begin(), out[1].end());
  std::shuffle(out[2].begin(), out[2].end(), std::mt19937(7));
  for (const auto& n : in_order) out[3].insert(out[3].end(), {n, n, prefix + "x", ""});
  return out;
}

TEST(SaveSlotLookupTest, FindAndFindAttrAnswerAsPugixmlDoes) {
  for (const Doc& d : Docs()) {
    for (const auto& children : Orders("e_", 60)) {
      save_slot::Source s = Parse(d.xml);
      for (const std::string& name : children) {
        ASSERT_EQ(save_slot::Find(s, s.root, name), s.root.child(name.c_str())) << d.what << ": " << name;
        // The element's attributes, in each order too, between questions about children.
        const pugi::xml_node e = s.root.child(name.c_str());
        for (const auto& attrs : Orders("a_", 24))
          for (const std::string& a : attrs)
            ASSERT_EQ(save_slot::FindAttr(s, e, a.c_str()), e.attribute(a.c_str()))
                << d.what << ": " << name << "/" << a;
      }
    }
  }
}

// A name stands for a number only as the writers spell it: that is what makes a walk by
// number find what a look-up by the spelled name finds.
TEST(SaveSlotLookupTest, NameIndexTakesOnlyNumbersAsWritten) {
  const std::pair<const char*, std::optional<long long>> cases[] = {
      {"e_0", 0},    {"e_12", 12}, {"e_-3", -3}, {"e_9999999999", 9999999999},
      {"e_012", {}}, {"e_-0", {}}, {"e_+1", {}}, {"e_", {}},
      {"e_1x", {}},  {"e_ 1", {}}, {"f_1", {}},  {"e", {}},
  };
  for (const auto& [name, want] : cases) EXPECT_EQ(save_slot::NameIndex(name, "e_"), want) << name;
}

TEST(SaveSlotLookupTest, WalksInDocumentOrderFindWhatPugixmlFinds) {
  std::vector<Doc> docs = Docs();
  docs.push_back({"numbers not as written",
                  "<root><e_01 a_01=\"1\"/><e_1 a_1=\"2\" a_01=\"3\"/><e_-0/>"
                  "<e_2x/><e_2 a_2x=\"4\" a_2=\"5\"/></root>"});
  for (const Doc& d : docs) {
    SCOPED_TRACE(d.what);
    const save_slot::Source s = Parse(d.xml);
    std::vector<pugi::xml_node> children(60);
    save_slot::IndexedChildren(s.root, "e_", children);
    for (size_t n = 0; n < children.size(); ++n) {
      const std::string name = "e_" + std::to_string(n);
      const pugi::xml_node e = s.root.child(name.c_str());
      ASSERT_EQ(children[n], e) << name;
      std::vector<const char*> texts(24);
      save_slot::IndexedAttrTexts(e, "a_", texts);
      for (size_t k = 0; k < texts.size(); ++k) {
        const pugi::xml_attribute a = e.attribute(("a_" + std::to_string(k)).c_str());
        ASSERT_EQ(texts[k], a ? a.value() : nullptr) << name << "/a_" << k;
      }
      // Asked out of the document's order, with a name it lacks.
      const char* const names[] = {"a_2", "a_0", "zz", "a_1"};
      const char* got[4];
      save_slot::AttrTexts(e, {names[0], names[1], names[2], names[3]}, got);
      for (size_t i = 0; i < 4; ++i) {
        const pugi::xml_attribute a = e.attribute(names[i]);
        ASSERT_EQ(got[i], a ? a.value() : nullptr) << name << "/" << names[i];
      }
    }
  }
}

TEST(SaveSlotLookupTest, AccessorsReadTheFirstOfANameAndNameWhatIsMissing) {
  save_slot::Source s =
      Parse("<root>" + Elements(30, 20) + "<e_7 a_0=\"-1\"/><e_30 a_0=\"1\" a_0=\"2\" b=\"x\"/></root>");
  const pugi::xml_node e7 = save_slot::Child(s, s.root, "e_7");
  EXPECT_EQ(save_slot::Int(s, e7, "a_19"), 719);
  EXPECT_EQ(save_slot::Int(s, e7, "a_0"), 700);  // not the later e_7's
  EXPECT_EQ(save_slot::OptInt(s, e7, "a_5"), 705);
  EXPECT_EQ(save_slot::OptInt(s, e7, "a_20"), std::nullopt);
  const pugi::xml_node e30 = save_slot::Child(s, s.root, "e_30");
  EXPECT_EQ(save_slot::Int(s, e30, "a_0"), 1);
  try {
    save_slot::Child(s, s.root, "e_31");
    ADD_FAILURE() << "no throw";
  } catch (const save_slot::SlotDamaged& x) {
    EXPECT_EQ(std::string(x.what()), "T0.xml: missing element \"e_31\" in root");
  }
  try {
    save_slot::Int(s, e7, "a_20");
    ADD_FAILURE() << "no throw";
  } catch (const save_slot::SlotDamaged& x) {
    EXPECT_EQ(std::string(x.what()), "T0.xml: missing attribute \"a_20\" in root/e_7");
  }
  EXPECT_THROW(save_slot::Int(s, e30, "b"), save_slot::SlotDamaged);
}

// An edit of a document already asked is followed by DropIndex; Open starts afresh.
using SaveSlotIndexTest = test::EngineTest;

TEST_F(SaveSlotIndexTest, AnEditedOrReopenedDocumentIsAskedAfresh) {
  save_slot::Source s = Parse("<root>" + Elements(30, 2) + "</root>");
  ASSERT_TRUE(save_slot::Find(s, s.root, "e_29"));
  s.root.remove_child("e_29");
  s.root.append_child("e_30");
  save_slot::DropIndex(s);
  EXPECT_FALSE(save_slot::Find(s, s.root, "e_29"));
  EXPECT_EQ(save_slot::Find(s, s.root, "e_30"), s.root.child("e_30"));

  for (int slot : {1, 2}) {
    pugi::xml_document doc;
    save_slot::NewDocument(doc).append_child(("only_in_" + std::to_string(slot)).c_str());
    for (int i = 0; i < 20; ++i) doc.document_element().append_child(("e_" + std::to_string(i)).c_str());
    eng::File::WriteText(save_slot::FileName("SCH", slot), save_slot::Encode(eng::XmlToString(doc)));
  }
  save_slot::Source f;
  save_slot::Open(f, "SCH", 1, false, false);
  ASSERT_TRUE(save_slot::Find(f, f.root, "only_in_1"));
  save_slot::Open(f, "SCH", 2, false, false);
  EXPECT_FALSE(save_slot::Find(f, f.root, "only_in_1"));
  EXPECT_EQ(save_slot::Find(f, f.root, "only_in_2"), f.root.child("only_in_2"));
}

}  // namespace
