#pragma once
// Thin helpers over pugixml for documents the game writes and reads back (saves, peers).
// Parsing keeps a text that is only whitespace when it is an element's sole content
// ("<name> </name>") and does not rewrite line ends, so values written by XmlToString /
// XmlToStringRaw read back unchanged. A document needs exactly one root element and no
// text outside it.
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace eng {

// Replaces doc with the parsed text. On failure doc is left as it was and *error (if
// given) says what went wrong and where, e.g. "Start-end tags mismatch at line 3, column 7".
bool XmlParse(pugi::xml_document& doc, std::string_view text, std::string* error);
// XmlParse, then also requires the document element to be named `root`.
bool XmlParseRoot(pugi::xml_document& doc, std::string_view text, std::string_view root, std::string* error);

// Resets doc to a single empty element named `root` and returns it.
pugi::xml_node XmlNewDocument(pugi::xml_document& doc, const char* root);

// UTF-8 with an <?xml ...?> declaration, indented by two spaces.
std::string XmlToString(const pugi::xml_document& doc);
// Same without indentation or line breaks between elements.
std::string XmlToStringRaw(const pugi::xml_document& doc);

}  // namespace eng
