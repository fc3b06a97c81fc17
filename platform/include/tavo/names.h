// Identifiers of the script language and their synonyms, the texts a user reads.
#pragma once

#include "orsa/string.h"

#define TAVO_NAMES_API __attribute__((visibility("default")))

namespace tavo {

// A script identifier: a letter (Latin or Cyrillic) or an underscore, then letters,
// digits and underscores; never empty.
TAVO_NAMES_API bool is_valid_name(const orsa::BasicString& name);

// The synonym of an identifier: words split where a capital follows a small letter
// or a digit, and at underscores; the later words begin small (abbreviations keep
// their capitals), the first begins with a capital. "OrderApproval" gives "Order
// approval", "ПроверкаЗаказа" gives "Проверка заказа".
TAVO_NAMES_API orsa::BasicString name_to_synonym(const orsa::BasicString& name);

// The identifier a synonym reads as: its words joined, each begun with a capital;
// "Order approval" gives "OrderApproval". The synonym of a name gives the name back
// whenever the name begins with a capital.
TAVO_NAMES_API orsa::BasicString synonym_to_name(const orsa::BasicString& synonym);

}  // namespace tavo
