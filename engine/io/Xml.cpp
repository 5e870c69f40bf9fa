/*
 * Reads XML text into a tree of plain structs and writes XML text from a sequence of calls.
 * Reading lets tinyxml2 parse the whole text, refuses document type declarations, then copies the
 * nodes recursively. The writer appends to one string and keeps a stack of open elements; a start
 * tag stays open until text, a child or the end arrives, which decides the line breaks and
 * indentation.
 */
#include "engine/io/Xml.h"

#include <tinyxml2.h>

namespace engine {
namespace {
// Recurses once per element level. Texts on both sides of a child are joined, so a<b/>c gives
// "ac"; comments are left out.
XmlElement Convert(const tinyxml2::XMLElement& e) {
    XmlElement out;
    out.name = e.Name();
    out.line = e.GetLineNum();
    for (const tinyxml2::XMLAttribute* a = e.FirstAttribute(); a; a = a->Next())
        out.attributes.emplace_back(a->Name(), a->Value());
    for (const tinyxml2::XMLNode* n = e.FirstChild(); n; n = n->NextSibling()) {
        if (const tinyxml2::XMLElement* child = n->ToElement())
            out.children.push_back(Convert(*child));
        else if (const tinyxml2::XMLText* t = n->ToText())
            out.text += t->Value();
    }
    return out;
}

// Length of the valid UTF-8 sequence at `i` that XML 1.0 allows, 0 for a byte to drop.
size_t AllowedSequence(std::string_view s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') ? 1 : 0;
    size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    // A sequence cut off by the end of the text is dropped.
    if (len == 0 || i + len > s.size()) return 0;
    // The lead byte's payload bits come first, then six from each following byte: E2 82 AC gives
    // 2, 0x82, 0x20AC.
    unsigned cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; k < len; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Two-byte forms need no test here, as the lead bytes C0 and C1 were already refused.
    bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    bool forbidden = (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF || cp > 0x10FFFF;
    return overlong || forbidden ? 0 : len;
}

void Escape(std::string& out, std::string_view text, bool attribute) {
    std::string safe = XmlSafeText(text);
    // Going byte by byte is enough: the bytes of multi-byte characters are all 0x80 or above and
    // match no case.
    for (char ch : safe) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += attribute ? "&quot;" : "\"";
                break;
            // Kept as references so a reader does not fold them into blanks.
            case '\n':
                out += attribute ? "&#10;" : "\n";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\t':
                out += attribute ? "&#9;" : "\t";
                break;
            default:
                out += ch;
        }
    }
}
}  // namespace

// The pointer refers into this element's list and is good only while that list is unchanged.
const std::string* XmlElement::Attribute(std::string_view attributeName) const {
    for (const auto& [n, v] : attributes)
        if (n == attributeName) return &v;
    return nullptr;
}

std::optional<XmlElement> Xml::Parse(std::string_view text, XmlError& error) {
    // Entities are decoded, and blanks inside texts are kept as written.
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        error.line = doc.ErrorLineNum();
        error.reason = doc.ErrorStr() ? doc.ErrorStr() : "not well-formed";
        return std::nullopt;
    }
    // tinyxml2 does not interpret a DOCTYPE but keeps it as an unknown node at the top level.
    for (const tinyxml2::XMLNode* n = doc.FirstChild(); n; n = n->NextSibling()) {
        const tinyxml2::XMLUnknown* unknown = n->ToUnknown();
        if (unknown && std::string_view(unknown->Value()).starts_with("DOCTYPE")) {
            error.line = unknown->GetLineNum();
            error.reason = "document type declarations are not accepted";
            return std::nullopt;
        }
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root) {
        error.line = 0;
        error.reason = "no root element";
        return std::nullopt;
    }
    // The tree holds its own strings, so it outlives the document that ends here.
    return Convert(*root);
}

std::string XmlSafeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t len = AllowedSequence(text, i);
        if (len == 0) {
            // Only one byte is dropped, so a good character after a broken start survives: C3 41
            // gives "A".
            ++i;
            continue;
        }
        out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

XmlWriter::XmlWriter(bool standalone) {
    out_ = standalone ? "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n"
                      : "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
}

void XmlWriter::CloseStartTag(bool withText) {
    if (!tagOpen_) return;
    out_ += ">";
    // Before text no line break is added, since it would become part of the text.
    if (!withText) out_ += "\n";
    tagOpen_ = false;
}

void XmlWriter::StartElement(const std::string& name) {
    if (!open_.empty()) {
        CloseStartTag(false);
        open_.back().hasChildren = true;
    }
    out_.append(open_.size() * 2, ' ');
    out_ += "<" + name;
    open_.push_back({name});
    tagOpen_ = true;
}

void XmlWriter::Attribute(const std::string& name, std::string_view value) {
    // Attributes must come before any text or child; later ones are ignored.
    if (!tagOpen_) return;
    out_ += " " + name + "=\"";
    Escape(out_, value, true);
    out_ += "\"";
}

void XmlWriter::Text(std::string_view text) {
    if (open_.empty() || open_.back().hasChildren) return;  // mixed content is not written
    CloseStartTag(true);
    open_.back().hasText = true;
    Escape(out_, text, false);
}

void XmlWriter::EndElement() {
    if (open_.empty()) return;
    Open e = open_.back();
    // Popped before indenting, so the closing tag lines up with its start tag.
    open_.pop_back();
    if (tagOpen_) {
        // An element with nothing inside is written whole, as an empty pair.
        out_ += "></" + e.name + ">\n";
        tagOpen_ = false;
        return;
    }
    // After text the closing tag stays on the same line.
    if (!e.hasText) out_.append(open_.size() * 2, ' ');
    out_ += "</" + e.name + ">\n";
}

std::string XmlWriter::Finish() {
    while (!open_.empty()) EndElement();
    // The buffer is moved out, so this is the last call on a writer.
    return std::move(out_);
}

}  // namespace engine
