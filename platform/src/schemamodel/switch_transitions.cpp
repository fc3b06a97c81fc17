/*
 * Edits, searches and stores the codes of a switch point's transitions together with their
 * records. The editing methods touch codes_ alone; records_ is replaced as a whole or filled by
 * load. save and load must stay mirror images, because values are recognised by their position in
 * nested lists.
 */
#include "switch_transitions.h"

#include <string>

#include "stored_values.h"
#include "tavo/text.h"

namespace schemamodel {

const orsa::BasicString* SwitchTransitions::code(std::int32_t index) const {
    return inRange(index) ? &codes_[static_cast<std::size_t>(index)] : nullptr;
}

void SwitchTransitions::setCode(std::int32_t index, const orsa::BasicString& code) {
    if (inRange(index)) codes_[static_cast<std::size_t>(index)] = code;
}

// The entry's own code is left out of the comparison, so storing the code it already has succeeds.
bool SwitchTransitions::setCodeIfUnused(std::int32_t index, const orsa::BasicString& code) {
    if (!inRange(index)) return false;
    for (std::int32_t i = 0; i < codeCount(); ++i)
        if (i != index && codes_[static_cast<std::size_t>(i)] == code) return false;
    codes_[static_cast<std::size_t>(index)] = code;
    return true;
}

std::int32_t SwitchTransitions::addGeneratedCode(std::int32_t scriptVariant) {
    // A word of the script language followed by a number: a valid identifier in
    // either language.
    const char16_t* word = scriptVariant == 1 ? u"Вариант" : u"Variant";
    // Starting past the current count usually finds a free number at once. With "Variant1" and
    // "Variant3" stored, n starts at 3, which is taken, so "Variant4" is appended at index 2.
    for (std::int32_t n = codeCount() + 1;; ++n) {
        orsa::BasicString candidate(word);
        candidate.append(tavo::widen(std::to_string(n).c_str()));
        if (find(candidate) < 0) {
            codes_.push_back(candidate);
            return codeCount() - 1;
        }
    }
}

// Later codes move down by one index; the record at the same index stays, so the caller has to
// update the records itself.
void SwitchTransitions::removeCode(std::int32_t index) {
    if (inRange(index)) codes_.erase(codes_.begin() + index);
}

std::int32_t SwitchTransitions::find(const orsa::BasicString& code) const {
    for (std::int32_t i = 0; i < codeCount(); ++i)
        if (codes_[static_cast<std::size_t>(i)] == code) return i;
    return -1;
}

void SwitchTransitions::save(tavo::ListOutStream& out) const {
    out.putBeginOfList();
    stored::writeStrings(out, codes_);
    // The second inner list holds one list per record, which lets a later field be appended to a
    // record without disturbing the next one.
    out.putBeginOfList();
    for (const auto& r : records_) {
        out.putBeginOfList();
        stored::writeLocal(out, r.title);
        stored::writeColor(out, r.backColor);
        out.putEndOfList();
    }
    out.putEndOfList();
    out.putEndOfList();
}

SwitchTransitions SwitchTransitions::load(tavo::ListInStream& in) {
    in.getBeginOfList();
    SwitchTransitions t;
    t.codes_ = stored::readStrings(in);
    in.getBeginOfList();
    while (!in.atEndOfList()) {
        in.getBeginOfList();
        SwitchTransition r;
        r.title = stored::readLocal(in);
        r.backColor = stored::readColor(in);
        in.finishList();
        t.records_.push_back(r);
    }
    // The loop stopped at the end of the record list, so that list is closed plainly; finishList
    // then closes the outer one and skips appended fields.
    in.getEndOfList();
    in.finishList();
    return t;
}

}  // namespace schemamodel
