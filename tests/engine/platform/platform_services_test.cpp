/*
 * Checks which digit group separators are passed on for drawing, and that a simulated clock shuts
 * out the separator of the machine's locale.
 */
#include "engine/platform/platform_services.h"

#include <utility>

#include "support/engine_test.h"

namespace vallundo {
namespace {

using PlatformServicesTest = EngineTest;

TEST_F(PlatformServicesTest, ALocalesThousandsSeparatorBecomesOneThatTheFontsDraw) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {".", "."},      {",", ","}, {"'", "'"}, {"\u2019", "'"}, {"\u00A0", " "},
        {"\u202F", " "}, {" ", " "}, {"", ""},   {"\u066C", ""},  {"..", ""},
    };
    for (const auto& [separator, drawn] : cases) {
        EXPECT_EQ(DrawableDigitGroupSeparator(separator), drawn) << separator;
    }
}

TEST_F(PlatformServicesTest, ASimulatedClockKeepsTheGamesOwnSeparator) {
    EXPECT_EQ(PlatformServices::DigitGroupSeparator(), "");
}

}  // namespace
}  // namespace vallundo
