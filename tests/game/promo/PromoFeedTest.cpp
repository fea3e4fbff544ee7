// The feeds' data rules: address parts, cache names (hostile ones included), slot ids, app
// identities, the installed-apps answer, which links a tile opens, and reading a document.
#include "game/promo/PromoFeed.h"

#include <gtest/gtest.h>

namespace promotest {
namespace {

using namespace game;

// The whole text must be one number. Spaces around it are dropped, but a space after the sign or
// between digits makes it 0. Range is judged by value and not by length, so leading zeros are
// harmless and "-000000000002147483648" still gives the smallest int. Overflow gives 0 and never
// wraps: 99999999999 cut down to 32 bits would come out as 1215752191.
TEST(PromoFeedTest, VersionIsASigned32BitNumberOrZero) {
    const std::pair<const char*, int> cases[] = {
        {"7", 7},
        {"-2", -2},
        {"+5", 5},
        {" 7 ", 7},
        {"", 0},
        {"rev7", 0},
        {"7x", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483648", -2147483648},
        {"-", 0},
        {"- 5", 0},
        {"1 2", 0},
        {"99999999999", 0},
        {"00000000007", 7},
        {"-000000000002147483648", -2147483648},
        {"-21474836480", 0},
        {"4294967296", 0},
    };
    // The quotes in the message make blanks visible when a case such as " 7 " fails.
    for (const auto& [text, version] : cases) EXPECT_EQ(ParseVersion(text), version) << '"' << text << '"';
}

TEST(PromoFeedTest, ImageAddressSplitsIntoKeyAndVersion) {
    struct Case {
        const char* address;
        const char* key;
        int version;
    };
    const Case cases[] = {
        {"http://x/promo/racer2.png?7", "http://x/promo/racer2.png", 7},
        {"http://x/promo/racer2.png", "http://x/promo/racer2.png", 0},
        {"http://x/promo/racer2.png?rev7", "http://x/promo/racer2.png", 0},
        {"http://x/img/icon?12?x", "http://x/img/icon", 12},
        {"http://x/a.png?", "http://x/a.png", 0},
        {"?", "", 0},
        {"?2147483648", "", 0},
        {"x.png? 7 ", "x.png", 7},
    };
    for (const Case& c : cases) {
        const ImageAddress a = SplitImageAddress(c.address);
        EXPECT_EQ(a.key, c.key) << c.address;
        EXPECT_EQ(a.version, c.version) << c.address;
    }
}

// The name comes from the last path segment, with "_" and the version put before the extension:
// "racer2.png" at version 7 becomes "racer2_7.png". Two versions of a picture therefore never
// share a file. The letter case of the name and of its extension is kept, as "Hero-1_3.JPEG"
// shows.
TEST(PromoFeedTest, CacheNamesAreMadeOnlyForPlainPictureNames) {
    const std::string longName(5000, 'a');
    struct Case {
        std::string key;
        int version;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"http://x/promo/racer2.png", 7, "racer2_7.png"},
        {"http://x/promo/racer2.png", 0, "racer2_0.png"},
        {"http://x/promo/racer2.png", -2, "racer2_-2.png"},
        {"http://x/promo/Hero-1.JPEG", 3, "Hero-1_3.JPEG"},
        {"http://x/promo/a.jpg", 1, "a_1.jpg"},
        // Not pictures of the allow-list, or not plain names: shown, never cached.
        {"http://x/promo/pack.tar.gz", 3, std::nullopt},
        {"http://x/img/icon", 12, std::nullopt},
        {"../../x.png", 1, "x_1.png"},  // the last segment only: inside the folder
        {"..%2f..%2fx.png", 1, std::nullopt},
        {"http://x/..png", 1, std::nullopt},
        {"http://x/.hidden.png", 1, std::nullopt},
        {"http://x/a..b.png", 1, std::nullopt},
        {std::string("http://x/a\0b.png", 16), 1, std::nullopt},
        {"http://x/a\\..\\b.png", 1, std::nullopt},
        {"http://x/" + longName + ".png", 1, std::nullopt},
        {"http://x/a b.png", 1, std::nullopt},
        {"http://x/", 1, std::nullopt},
        {"http://x/caf\xc3\xa9.png", 1, std::nullopt},
    };
    // The message is cut to 60 characters so that the key with 5000 letters does not flood the
    // output.
    for (const Case& c : cases) EXPECT_EQ(CacheFileName(c.key, c.version), c.name) << c.key.substr(0, 60);
}

// A slot id is read from its last two characters, a digit and then a letter, so "xx9z" is slot 9,
// variant z. What stands before them is ignored.
TEST(PromoFeedTest, SlotIdsAndIdentities) {
    EXPECT_EQ(ParseMainSlotId("3b")->slot, 3);
    EXPECT_EQ(ParseMainSlotId("3b")->variant, 'b');
    EXPECT_EQ(ParseMainSlotId("xx9z")->slot, 9);
    // Main slots count from 1, so "0a" is refused here although the back screen accepts it just
    // below.
    for (const char* bad : {"", "3", "0a", "ab", "-1"}) EXPECT_FALSE(ParseMainSlotId(bad).has_value()) << bad;
    EXPECT_TRUE(IsBackSlotId("0a"));
    EXPECT_FALSE(IsBackSlotId("a"));
    EXPECT_FALSE(IsBackSlotId("aa"));

    // The identity is the text between the first "=" and the next one, or the end. With
    // "&ref=menu" behind it the second "=" comes after "ref", so "&ref" stays part of the
    // identity. An address without "=" has none.
    EXPECT_EQ(AppIdentity("https://s/details?id=com.tovanix.racer"), "com.tovanix.racer");
    EXPECT_EQ(AppIdentity("https://s/details?id=com.tovanix.racer&ref=menu"), "com.tovanix.racer&ref");
    EXPECT_EQ(AppIdentity("https://s/details"), std::nullopt);
}

// The answer is split at commas, each part is trimmed, and blank parts are dropped. The comma at
// the end is optional, so both forms of the answer give the same names.
TEST(PromoFeedTest, InstalledAnswerKeepsEveryNameWhole) {
    using V = std::vector<std::string>;
    const std::pair<const char*, V> cases[] = {
        {"com.tovanix.a,com.tovanix.b,", V{"com.tovanix.a", "com.tovanix.b"}},
        {"com.tovanix.a", V{"com.tovanix.a"}},  // no closing ",": nothing is cut off
        {"a, ,b,", V{"a", "b"}},
        {"  ", V{}},
        {"", V{}},
        {",,,", V{}},
        {" x , y ", V{"x", "y"}},
    };
    for (const auto& [answer, names] : cases)
        EXPECT_EQ(ParseInstalledAnswer(answer), names) << '"' << answer << '"';
}

// The scheme is compared without regard to case, and something must follow it. Blanks, line breaks
// and overlong addresses are refused even behind an allowed scheme.
TEST(PromoFeedTest, TilesOpenOnlyHttpsAndStoreLinks) {
    const std::pair<std::string, bool> cases[] = {
        {"https://play.example.com/store/apps/details?id=com.tovanix.a", true},
        {"market://details?id=com.tovanix.a", true},
        {"HTTPS://example.com/", true},
        {"http://example.com/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"https://example.com/" + std::string(3000, 'a'), false},
        {"", false},
    };
    for (const auto& [link, ok] : cases) EXPECT_EQ(IsOpenableLink(link), ok) << link.substr(0, 60);
}

TEST(PromoFeedTest, DocumentsAreReadAsText) {
    auto e = ParseFeedDocument(
        R"({"other": 1, "slots": [{"slotid": 12, "adurl": "a", "imgurl": "b", "x": 1}, {}, 5]})");
    ASSERT_TRUE(e.has_value());
    // The empty object and the bare 5 still count as entries, with their fields unset, so one bad
    // entry does not shift or drop the others.
    ASSERT_EQ(e->size(), 3u);
    EXPECT_EQ((*e)[0].slotid, "12");  // a number reads as its text
    EXPECT_EQ((*e)[0].adurl, "a");
    EXPECT_FALSE((*e)[1].slotid.has_value());
    EXPECT_FALSE((*e)[2].adurl.has_value());
    // An object without "slots" is a valid, empty feed. Text that is not JSON, or that has the
    // wrong shape, gives no value at all, so callers can tell "no promotions" from "could not be
    // read".
    EXPECT_TRUE(ParseFeedDocument(R"({"nothing": []})")->empty());
    for (const char* bad : {"", "[]", "<html>", R"({"slots": {}})", R"({"slots": [)", "null"})
        EXPECT_FALSE(ParseFeedDocument(bad).has_value()) << bad;
    // Only the order changes: 2a, 1b, 1a becomes 1a, 1b, 2a, which puts the lowest slot first.
    const auto r = ReverseFeed(
        *ParseFeedDocument(R"({"slots": [{"slotid": "2a"}, {"slotid": "1b"}, {"slotid": "1a"}]})"));
    EXPECT_EQ(r[0].slotid, "1a");
    EXPECT_EQ(r[2].slotid, "2a");
}

}  // namespace
}  // namespace promotest
