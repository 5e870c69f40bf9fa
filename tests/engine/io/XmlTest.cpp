// XML reader and writer: a written document reads back exactly, faults name their line, and a
// document type declaration (the door to entity expansion) is refused.
#include <gtest/gtest.h>

#include "engine/io/Xml.h"

using namespace engine;

TEST(XmlTest, WrittenDocumentReadsBack) {
    // The elements are closed in the reverse order of opening. Input is still open when Finish is
    // called, and the result must parse as a whole document all the same.
    XmlWriter w;
    w.StartElement("Input");
    w.Attribute("a", "say \"hi\" & <go>\nnext\tline");
    w.StartElement("Empty");
    w.EndElement();
    w.StartElement("Leaf");
    // Control characters, stray bytes and an encoded surrogate half cannot stand in XML text. They
    // are dropped one by one while the spaces around them stay, which explains the doubled spaces
    // in the expected text.
    w.Text("  1 < 2 && \x01\x1f bell\x07 \xff\xfe 中文 \xed\xa0\x80 ");
    w.EndElement();
    std::string doc = w.Finish();
    EXPECT_TRUE(doc.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<Input"));
    EXPECT_NE(doc.find("\n  <Empty></Empty>\n"), std::string::npos) << doc;

    XmlError error;
    auto root = Xml::Parse(doc, error);
    ASSERT_TRUE(root) << error.reason;
    EXPECT_EQ(root->name, "Input");
    ASSERT_NE(root->Attribute("a"), nullptr);
    // The newline and tab survive only if written as character references, since an XML parser
    // turns raw ones in an attribute into spaces.
    EXPECT_EQ(*root->Attribute("a"), "say \"hi\" & <go>\nnext\tline");
    EXPECT_EQ(root->Attribute("b"), nullptr);
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0].text, "");
    EXPECT_EQ(root->children[1].text, "  1 < 2 &&  bell  中文  ");
    EXPECT_EQ(root->children[1].line, 4);
}

TEST(XmlTest, FaultsNameTheirLine) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"", 0},
        {"<a>\n<b>\n</a>", 2},  // where the unclosed element opened
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY x \"boom\">]>\n<a>&x;</a>", 2},
        {"<a>\n  <b>1</b", 2},
    };
    for (const Case& c : cases) {
        XmlError error;
        EXPECT_FALSE(Xml::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_FALSE(error.reason.empty());
    }
}
