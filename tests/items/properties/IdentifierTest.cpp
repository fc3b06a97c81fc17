// Identifiers a name may take and the synonyms that captions are made from.
#include <gtest/gtest.h>

#include "tavo/names.h"

namespace {

// Two tables check that a name starts with a Latin or Cyrillic letter or an underscore, with
// digits allowed only later, and how a name is split into the words of a caption.
TEST(Identifiers, ValidNames) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"Approve", true},  {u"_hidden", true}, {u"Step2", true},      {u"Согласование", true},
        {u"ЁлкаNew", true},  {u"", false},       {u"2nd", false},       {u"two words", false},
        {u"a-b", false},     {u"Ok?", false},    {u"x.y", false},
    };
    for (const auto& [name, valid] : cases) EXPECT_EQ(tavo::is_valid_name(name), valid) << orsa::toUtf8(name);
}

// A capital after a small letter or digit starts a new, lowered word; underscores become spaces
// and vanish at the ends, and the first letter is raised.
TEST(Identifiers, Synonyms) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"OrderCheck", u"Order check"},
        {u"orderCheck", u"Order check"},
        {u"ПроверкаЗаказа", u"Проверка заказа"},
        {u"Send_invoice", u"Send invoice"},
        {u"__Tail__", u"Tail"},
        {u"SendXMLFile", u"Send XMLFile"},  // capitals after a capital stay together
        {u"Step2Done", u"Step2 done"},
        {u"A", u"A"},
        {u"", u""},
    };
    for (const auto& [name, synonym] : cases)
        EXPECT_EQ(orsa::toUtf8(tavo::name_to_synonym(name)), orsa::toUtf8(synonym)) << orsa::toUtf8(name);
}

}  // namespace
