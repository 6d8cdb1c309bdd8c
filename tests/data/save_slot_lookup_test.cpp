// The slot readers' look-ups by name (save_slot::Find, FindAttr and the accessors over
// them) give what pugixml's own scans give, whatever order they are asked in and whatever
// the document holds, and keep naming what is missing.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "data/save_slot.h"
#include "engine/io/xml.h"
#include "support/engine_fixture.h"

namespace {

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
