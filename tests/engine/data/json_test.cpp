/*
 * Parses small JSON texts and checks what a good one yields and what the error message says about
 * a bad one.
 */
#include "engine/data/json.h"

namespace vallundo {
namespace {

using testing::HasSubstr;

TEST(JsonTest, ReadsCommentsAndKeepsTheWrittenOrder) {
    const Result<Json> read = Json::Parse(R"({"b": 1, // the first
                                              "a": [true, 2.5, "x"]})");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Members().size(), 2u);
    EXPECT_EQ(read->Members()[0].Key, "b");
    EXPECT_EQ(read->Members()[1].Value.Items()[2].AsString(), "x");
}

TEST(JsonTest, RefusesAKeyWrittenTwiceInOneObjectAndNamesItsPath) {
    // The quotes are part of the match, so "z/w/q" must be the whole path: the keys joined by
    // slashes, with no index for the list under w. The harmless second y, in a sibling object,
    // must not be the one reported.
    const struct {
        const char* text;
        const char* path;
    } repeats[] = {
        {R"({"a": 1, "a": 2})", "\"a\""},
        {R"({"x": {"y": 1}, "z": {"y": 1, "w": [{"q": 1, "q": 2}]}})", "\"z/w/q\""},
    };
    for (const auto& repeat : repeats) {
        const Result<Json> read = Json::Parse(repeat.text);
        ASSERT_FALSE(read) << repeat.text;
        EXPECT_THAT(read.Error().Message, HasSubstr(repeat.path));
    }
    EXPECT_TRUE(Json::Parse(R"([{"a": 1}, {"a": 2}])")) << "the same key in sibling objects is fine";
}

}  // namespace
}  // namespace vallundo
