// Parsing session scripts: what each line becomes, and the error of a bad line.
#include <gtest/gtest.h>

#include "SessionScript.h"

using namespace host;

namespace {

TEST(SessionScript, ParsesActionsWithTheirArguments) {
    auto actions = parseSession(
        "# a comment line\n"
        "window 900 600 at 10 20\n"
        "\n"
        "press 120 80 shift ctrl   # pressed with two modifiers\n"
        "keydown Right alt repeat 3\n"
        "key Ctrl+Shift+Z\n"
        "type \"Approve \\\"order\\\" #1\"\n"
        "command own 6 2\n"
        "answer color 255 0 10\n"
        "select 3 5 8\n"
        "render out/order.svg\n");
    ASSERT_EQ(actions.size(), 9u);
    EXPECT_EQ(actions[0].line, 2);
    // The numbers are gathered in the order written, with the word `at` left out: size first, then
    // offset.
    EXPECT_EQ(actions[0].numbers, (std::vector<std::int64_t>{900, 600, 10, 20}));
    EXPECT_EQ(actions[1].name, "press");
    EXPECT_EQ(actions[1].modifiers, kModShift | kModCtrl);
    // 0x27 is the Windows virtual key code of the right arrow. `repeat 3` goes into its own field,
    // apart from the modifiers.
    EXPECT_EQ(actions[2].virtualKey, 0x27u);
    EXPECT_EQ(actions[2].repeat, 3u);
    EXPECT_EQ(actions[2].modifiers, kModAlt);
    // Of a chord, the last part gives the key and the parts before it the modifiers. These are
    // combined as flags, so the order in which they are written does not matter.
    EXPECT_EQ(actions[3].virtualKey, static_cast<std::uint32_t>('Z'));
    EXPECT_EQ(actions[3].modifiers, kModCtrl | kModShift);
    EXPECT_EQ(actions[4].text, "Approve \"order\" #1");
    // The two lists overlap: the 2 is kept both as a word and as a number, while the 6 is only a
    // number. Code that reads such an action has to know which list holds its argument.
    EXPECT_EQ(actions[5].words, (std::vector<std::string>{"own", "2"}));
    EXPECT_EQ(actions[5].numbers, (std::vector<std::int64_t>{6, 2}));
    // For `answer` the arguments are all kept as words, and the numeric ones are listed again as
    // numbers.
    EXPECT_EQ(actions[6].words, (std::vector<std::string>{"color", "255", "0", "10"}));
    EXPECT_EQ(actions[6].numbers, (std::vector<std::int64_t>{255, 0, 10}));
    EXPECT_EQ(actions[7].numbers, (std::vector<std::int64_t>{3, 5, 8}));
    EXPECT_EQ(actions[8].text, "out/order.svg");
    EXPECT_EQ(actions[8].line, 11);
}

// The comment scan reads a quoted text as the word splitter does: an escaped quote
// does not end it, so a `#` after one is text, and an escaped backslash is one.
TEST(SessionScript, AHashInsideAQuotedTextWithEscapesIsText) {
    struct Case {
        const char* line;
        const char* text;
    };
    const Case cases[] = {
        {"type \"a\\\"#b\"", "a\"#b"},
        {"type \"a\\\"#b\" # a comment", "a\"#b"},
        {"type \"\\\\\" # after an escaped backslash", "\\"},
        {"type \"x\\\"\\\"#y\"", "x\"\"#y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto actions = parseSession(c.line);
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].text, c.text);
    }
}

TEST(SessionScript, ABadLineNamesItsNumberAndTheReason) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"dump\nbogus 1 2\n", "line 2: unknown action \"bogus\""},
        {"press 10\n", "line 1: \"press\" needs a number"},
        {"press 10 x\n", "line 1: expected a number, found \"x\""},
        {"click 1 2 meta\n", "line 1: unexpected \"meta\" (modifiers are shift, ctrl, alt)"},
        {"keydown Hyper\n", "line 1: unknown key \"Hyper\""},
        {"key Super+Z\n", "line 1: unknown modifier \"Super\""},
        {"type \"open\n", "line 1: a quoted text is not closed"},
        {"type plain\n", "line 1: \"type\" needs its text in double quotes"},
        {"dump now\n", "line 1: unexpected \"now\" after \"dump\""},
        {"select\n", "line 1: \"select\" needs at least one item id"},
        {"keydown Left repeat -2\n", "line 1: a repeat count cannot be negative"},
        {"answer\n", "line 1: \"answer\" needs what to answer"},
        {"window 300 200 framed\n", "line 1: unexpected \"framed\" after \"window\""},
        {"window 300 200 plain at 5 5\n", "line 1: unexpected \"at\" after \"window\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            parseSession(c.script);
            // Reached only when parsing did not throw; it records a failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "no error";
        } catch (const SessionError& e) {
            // Both sides are C strings, so this compares their characters; `EXPECT_EQ` would
            // compare the pointers.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// `plain` asks for the plain test window instead of the control; it comes last.
TEST(SessionScript, AWindowLineMayAskForThePlainWindow) {
    struct Case {
        const char* script;
        std::vector<std::int64_t> numbers;
        std::vector<std::string> words;
    };
    // `at` stays in the words and its two values join the numbers, so four numbers go with the
    // word `at`, and `plain` adds a word but no number.
    const Case cases[] = {
        {"window 300 200\n", {300, 200}, {}},
        {"window 300 200 plain\n", {300, 200}, {"plain"}},
        {"window 300 200 at 7 8 plain\n", {300, 200, 7, 8}, {"at", "plain"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto actions = parseSession(c.script);
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].numbers, c.numbers);
        EXPECT_EQ(actions[0].words, c.words);
    }
}

// The codes are the Windows ones: F1 is 0x70, so F2 is 0x71, and letters and digits use their
// ASCII values, a small letter that of its capital. Zero means that the name is unknown, as for
// F25, one past the last function key, and for an empty name.
TEST(SessionScript, KeyNames) {
    EXPECT_EQ(virtualKeyOf("Delete"), 0x2Eu);
    EXPECT_EQ(virtualKeyOf("F2"), 0x71u);
    EXPECT_EQ(virtualKeyOf("a"), static_cast<std::uint32_t>('A'));
    EXPECT_EQ(virtualKeyOf("7"), static_cast<std::uint32_t>('7'));
    EXPECT_EQ(virtualKeyOf("F25"), 0u);
    EXPECT_EQ(virtualKeyOf(""), 0u);
}

}  // namespace
