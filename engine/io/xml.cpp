/*
 * Parses XML text into pugixml documents and turns documents back into UTF-8 strings. Parsing
 * builds a local document, checks its top level and only then moves it into the caller's, so a
 * failed call leaves the caller's nodes alone. Both string functions go through one Save, which
 * makes sure that a declaration comes first.
 */
#include "engine/io/xml.h"

#include <algorithm>

namespace eng {
namespace {

// parse_fragment only so that text outside the root shows up and can be refused; no
// parse_eol, so a "\r" the writer put in a text reads back as it was.
constexpr unsigned kParseOptions =
    (pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment) & ~pugi::parse_eol;

// One element at the top, nothing else but comments and the declaration.
const char* TopLevelProblem(const pugi::xml_document& doc) {
  int elements = 0;
  for (const pugi::xml_node n : doc.children()) {
    if (n.type() == pugi::node_element) ++elements;
    // Top-level text is reported at once, ahead of a wrong element count.
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) return "text outside the root element";
  }
  if (elements == 0) return "no root element";
  if (elements > 1) return "more than one root element";
  return nullptr;
}

std::string Where(std::string_view text, ptrdiff_t offset) {
  const size_t end = std::min(static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)), text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Appends because pugixml may hand over the output in several pieces.
struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

std::string Save(const pugi::xml_document& doc, unsigned flags) {
  StringWriter w;
  // pugixml's own declaration leaves the encoding out; say it.
  if (doc.first_child().type() != pugi::node_declaration) {
    w.out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    if (!(flags & pugi::format_raw)) w.out += '\n';
    // Without this flag pugixml would add its own declaration after the one just written.
    flags |= pugi::format_no_declaration;
  }
  doc.save(w, "  ", flags, pugi::encoding_utf8);
  return w.out;
}

}  // namespace

bool XmlParse(pugi::xml_document& doc, std::string_view text, std::string* error) {
  pugi::xml_document parsed;
  const pugi::xml_parse_result r = parsed.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  const char* problem = r ? TopLevelProblem(parsed) : nullptr;
  if (r && !problem) {
    doc = std::move(parsed);
    return true;
  }
  // A null problem here means that the parser itself failed, so only that message has an offset to
  // translate.
  if (error) *error = problem ? problem : std::string(r.description()) + " at " + Where(text, r.offset);
  return false;
}

bool XmlParseRoot(pugi::xml_document& doc, std::string_view text, std::string_view root, std::string* error) {
  // A second local document, because a text that parses well can still have the wrong root name,
  // and doc must survive that too.
  pugi::xml_document parsed;
  if (!XmlParse(parsed, text, error)) return false;
  const std::string_view name = parsed.document_element().name();
  if (name != root) {
    if (error) *error = "root element is <" + std::string(name) + ">, expected <" + std::string(root) + ">";
    return false;
  }
  doc = std::move(parsed);
  return true;
}

pugi::xml_node XmlNewDocument(pugi::xml_document& doc, const char* root) {
  // Destroys the old nodes, so handles into doc taken earlier must not be used afterwards.
  doc.reset();
  return doc.append_child(root);
}

std::string XmlToString(const pugi::xml_document& doc) { return Save(doc, pugi::format_indent); }

std::string XmlToStringRaw(const pugi::xml_document& doc) { return Save(doc, pugi::format_raw); }

}  // namespace eng
