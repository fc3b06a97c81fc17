// tavo::LocalWString: one text per language key, in the order the keys were set.
#pragma once

#include <utility>
#include <vector>

#include "orsa/string.h"

namespace tavo {

class LocalWString {
  public:
    using Entry = std::pair<orsa::BasicString, orsa::BasicString>;  // language key, text

    // Sets (or replaces) the text of a language; an empty text removes the language.
    void setString(const orsa::BasicString& language, const orsa::BasicString& text) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == language) {
                if (text.empty()) entries_.erase(it);
                else it->second = text;
                return;
            }
        if (!text.empty()) entries_.emplace_back(language, text);
    }
    // The text of a language; empty when it has none.
    orsa::BasicString getString(const orsa::BasicString& language) const {
        for (auto& e : entries_)
            if (e.first == language) return e.second;
        return {};
    }
    bool isEmpty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    friend bool operator==(const LocalWString&, const LocalWString&) = default;

  private:
    std::vector<Entry> entries_;
};

}  // namespace tavo
