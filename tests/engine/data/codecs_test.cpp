/*
 * Checks the decoders and ciphers against known results, then against damaged input, which must
 * come back as a failed result and not as partial data. Most tests go both ways, encoding and
 * decoding the same bytes. The XML tests cover two readers of the same syntax: one builds a tree,
 * the other a flat list of nodes in document order.
 */
#include <fmt/format.h>

#include "engine/data/base64.h"
#include "engine/data/crypto.h"
#include "engine/data/gzip.h"
#include "engine/data/xml.h"

namespace vallundo {
namespace {

using testing::HasSubstr;

TEST(Base64Test, CodesThePublishedExamplesAndRefusesBadShapes) {
    const std::pair<std::string_view, std::string_view> examples[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, coded] : examples) {
        EXPECT_EQ(EncodeBase64(AsBytes(plain)), coded);
        EXPECT_EQ(AsText(*DecodeBase64(coded)), plain);
    }
    EXPECT_EQ(AsText(*DecodeBase64(" Zm9v\nYmFy\r\n")), "foobar");
    // In turn: one padding sign short, too much padding, data after the padding, a foreign
    // character, and padding alone.
    for (const std::string_view bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9!", "===="}) {
        EXPECT_FALSE(DecodeBase64(bad)) << bad;
    }
}

TEST(GzipTest, RefusesCutCorruptAndOversizedStreams) {
    const Bytes plain(100'000, 'x');
    Bytes packed = *Gzip(plain);
    EXPECT_EQ(*Gunzip(packed, plain.size()), plain);
    // The size limit is inclusive: the exact size passes, and one byte less fails.
    EXPECT_FALSE(Gunzip(packed, plain.size() - 1));
    EXPECT_FALSE(Gunzip(ByteView(packed).first(packed.size() - 1)));
    EXPECT_FALSE(Gunzip({}));
    // A gzip stream ends with a 4-byte checksum and a 4-byte length. The sixth byte from the end
    // lies in the checksum, so the data unpacks but no longer matches it.
    packed[packed.size() - 6] ^= 1;
    EXPECT_FALSE(Gunzip(packed));
}

TEST(GzipTest, TheSharedStreamsStartCleanAfterAStreamThatFailedOrStoppedHalfWay) {
    const Bytes plain(50'000, 'y');
    const Bytes packed = *Gzip(plain);
    Bytes corrupt = packed;
    corrupt[corrupt.size() / 2] ^= 0xFF;
    EXPECT_FALSE(Gunzip(corrupt));
    // The limit of 10 stops this stream part way, which leaves different remains from the corrupt
    // one before it. The next calls must be touched by neither.
    EXPECT_FALSE(Gunzip(packed, 10));
    EXPECT_EQ(*Gunzip(packed), plain);
    EXPECT_EQ(*Gzip(plain), packed);
}

TEST(CryptoTest, MatchesThePublishedVectors) {
    const auto hex = [](ByteView bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); };
    EXPECT_EQ(hex(*Md5(AsBytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(hex(*Pbkdf2("password", AsBytes("salt"), 2, 20)), "ea600e44311f192490414fa62d3027f05da0c066");

    const Bytes key(AES_KEY_BYTES);
    const Bytes block(AES_BLOCK_BYTES);
    const Bytes cipher = *EncryptAes(block, key, block);
    // Only the first block is compared, because padding makes the output longer than the input.
    EXPECT_EQ(hex(ByteView(cipher).first(AES_BLOCK_BYTES)), "dc95c078a2408989ad48a21492842087");
    EXPECT_EQ(*DecryptAes(cipher, key, block), block);
    // 20 bytes are no whole number of 16-byte blocks.
    EXPECT_FALSE(DecryptAes(ByteView(cipher).first(20), key, block));
}

TEST(XmlTest, ReadsATreeAndNamesTheLineOfAFault) {
    const Result<XmlElement> root = XmlElement::Parse(
        "<?xml version='1.0'?><!-- c --><a id='1 &amp; 2'>\n <b>x &lt; y</b>\n <c><b><![CDATA[<z>]]></b></c></a>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->FindAttribute("id"), "1 & 2");
    EXPECT_EQ(root->FindChild("b")->Text, "x < y");
    // FindAll() also goes down into <c>, and its results keep document order, so the nested one
    // comes second.
    ASSERT_EQ(root->FindAll("b").size(), 2u);
    EXPECT_EQ(root->FindAll("b")[1]->Text, "<z>");

    EXPECT_THAT(XmlElement::Parse("<a>\n<b>\n</a>").Error().Message, HasSubstr("line 3"));
    EXPECT_FALSE(XmlElement::Parse(""));
    std::string deep;
    // The loop runs once more than the limit, so the text is one level too deep.
    for (int i = 0; i <= XmlElement::MAX_DEPTH; ++i) {
        deep = "<a>" + deep + "</a>";
    }
    EXPECT_FALSE(XmlElement::Parse(deep));
}

TEST(XmlTest, AWalkMeetsEachStartTextAndEndInDocumentOrder) {
    const Result<std::vector<XmlNode>> nodes = ParseXmlNodes(
        "<?xml version='1.0'?><!-- c --><map>\n <string name='a'>x &lt; y</string>\n <e/><c><![CDATA[<z>]]></c></map>");
    ASSERT_TRUE(nodes);
    std::vector<std::string> walked;
    for (const XmlNode& node : *nodes) {
        walked.push_back(fmt::format("{} {} {}", XmlNodeTypeName(node.NodeType), node.Name, node.Value));
    }
    EXPECT_THAT(walked,
                testing::ElementsAre("Element map ", "Element string ", "Text  x < y", "EndElement string ",
                                     "Element e ", "Element c ", "CDATA  <z>", "EndElement c ", "EndElement map "));
    EXPECT_EQ((*nodes)[1].FindAttribute("name"), "a");

    EXPECT_THAT(ParseXmlNodes("<a>\n<b>\n</a>").Error().Message, HasSubstr("line 3"));
    std::string deep;
    for (int i = 0; i < 5000; ++i) {
        deep = "<a>" + deep + "</a>";
    }
    ASSERT_TRUE(ParseXmlNodes(deep));
    // The innermost <a></a> has nothing inside and is treated like <a/>, so it has no end node:
    // 5000 starts, 4999 ends.
    EXPECT_EQ(ParseXmlNodes(deep)->size(), 5000u + 4999u);
}

}  // namespace
}  // namespace vallundo
