// XML documents over tinyxml2: a reader into a small element tree, and a writer of indented UTF-8
// text. Only XML's own entities are known; a document type declaration is refused, so nothing is
// expanded or fetched.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  // in document order
    std::string text;                                             // the text directly inside, joined
    std::vector<XmlElement> children;                             // child elements in document order
    int line = 0;

    // The attribute's value, or nothing when the element has no such attribute.
    const std::string* Attribute(std::string_view attributeName) const;
};

struct XmlError {
    int line = 0;  // 0 when the fault has no line (an empty document)
    std::string reason;
};

class Xml {
public:
    // The root element of a whole document, or nothing with the fault in `error`.
    static std::optional<XmlElement> Parse(std::string_view text, XmlError& error);
};

// Writes one document: a declaration, then elements opened and closed in order. Element and
// attribute names are written as given; values and texts are escaped, and characters XML 1.0
// forbids (control characters, broken UTF-8) are dropped so the result always reads back.
class XmlWriter {
public:
    explicit XmlWriter(bool standalone = true);
    void StartElement(const std::string& name);
    void Attribute(const std::string& name, std::string_view value);
    void Text(std::string_view text);
    void EndElement();
    // The document, with every open element closed.
    std::string Finish();

private:
    void CloseStartTag(bool withText);
    struct Open {
        std::string name;
        bool hasChildren = false;
        bool hasText = false;
    };
    std::string out_;
    std::vector<Open> open_;
    bool tagOpen_ = false;  // "<name attr..." written, ">" not yet
};

// The text without the characters XML 1.0 cannot hold (also any broken UTF-8 sequence).
std::string XmlSafeText(std::string_view text);

}  // namespace engine
