// The stored form lines and the versioned route points share: each writer's form and
// the forms of later writers load through the one reader.
#include <gtest/gtest.h>

#include <string>

#include "items/VersionedItemState.h"
#include "tavo/exception.h"

namespace drafel::testing {
namespace {

std::string written(std::optional<std::uint32_t> version) {
    std::string text;
    tavo::StringSink sink(text);
    tavo::ListOutStream out(sink);
    saveVersionedItemState(out, version);
    return text;
}

// What the reader leaves after the form.
std::string restAfterLoading(const std::string& text) {
    tavo::ListInStream in(text);
    loadVersionedItemState(in);
    return std::string(text.substr(in.position()));
}

TEST(VersionedItemState, EachWriterWritesItsForm) {
    EXPECT_EQ(written(std::nullopt), "{{}}");
    EXPECT_EQ(written(3u), "{{},3}");
    EXPECT_EQ(written(1u), "{{},1}");
}

TEST(VersionedItemState, EveryFormAndWhatLaterWritersAddLoads) {
    const char* forms[] = {"{{}}", "{{},3}", "{{},1}", "{{},4294967295}", "{{7,\"inner\"},3,\"later\",{9}}",
                           "{{},\"no version\"}"};
    for (const char* form : forms) EXPECT_EQ(restAfterLoading(std::string(form) + ",8"), ",8") << form;
}

TEST(VersionedItemState, AFormWithoutTheInnerListIsDamagedInput) {
    for (const char* form : {"{}", "{3}", "7", "{{}"}) {
        EXPECT_THROW(restAfterLoading(form), tavo::Exception) << form;
    }
}

}  // namespace
}  // namespace drafel::testing
