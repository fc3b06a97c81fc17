// tavo::LocalWString: one text per language key, in the order the keys were set.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "orsa/string.h"
#include "tavo/list_stream.h"

namespace tavo {

// The languages on which two multi-language texts are compared: every language, or
// only the keys listed.
class LocaleKeySet {
  public:
    // Every language.
    LocaleKeySet() = default;
    // Only these keys ("#" stands for the language-less text).
    LocaleKeySet(std::initializer_list<orsa::BasicString> keys) : every_(false), keys_(keys) {}
    static LocaleKeySet all() { return LocaleKeySet(); }

    bool coversEveryLanguage() const { return every_; }
    bool contains(const orsa::BasicString& key) const {
        if (every_) return true;
        for (auto& k : keys_)
            if (k == key) return true;
        return false;
    }
    const std::vector<orsa::BasicString>& keys() const { return keys_; }

  private:
    bool every_ = true;
    std::vector<orsa::BasicString> keys_;
};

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
    // Makes room for `count` languages in all.
    void reserve(std::size_t count) { entries_.reserve(count); }
    // Whether both have the same text (a missing language has the empty text) in
    // every language of `keys`; letter case counts, the order of languages does not.
    bool compareExt(const LocalWString& other, const LocaleKeySet& keys) const {
        if (!keys.coversEveryLanguage()) {
            for (auto& key : keys.keys())
                if (getString(key) != other.getString(key)) return false;
            return true;
        }
        for (auto& e : entries_)
            if (other.getString(e.first) != e.second) return false;
        for (auto& e : other.entries_)
            if (getString(e.first) != e.second) return false;
        return true;
    }
    // Takes the texts of the languages of `keys` from `source` (a language the
    // source lacks is removed here); the other languages stay as they are.
    void merge(const LocalWString& source, const LocaleKeySet& keys) {
        std::vector<orsa::BasicString> languages = keys.keys();
        if (keys.coversEveryLanguage()) {
            languages.clear();
            for (auto& e : entries_) languages.push_back(e.first);
            for (auto& e : source.entries_) languages.push_back(e.first);
        }
        for (auto& language : languages) setString(language, source.getString(language));
    }
    const std::vector<Entry>& entries() const { return entries_; }
    // The language and text pairs in their order.
    const std::vector<Entry>& content() const { return entries_; }
    void clear() { entries_.clear(); }
    // Stored form: one list of language key and text pairs in their order.
    void serialize(ListOutStream& out) const {
        out.putBeginOfList();
        for (auto& [language, text] : entries_) {
            out.put(language);
            out.put(text);
        }
        out.putEndOfList();
    }
    // Throws tavo::StreamException on a damaged list; the string is then unchanged.
    void deserialize(ListInStream& in) {
        in.getBeginOfList();
        LocalWString read;
        while (!in.atEndOfList()) {
            orsa::BasicString language = in.getString();
            orsa::BasicString text = in.getString();
            read.setString(language, text);
        }
        in.getEndOfList();
        *this = std::move(read);
    }
    friend bool operator==(const LocalWString&, const LocalWString&) = default;

  private:
    std::vector<Entry> entries_;
};

}  // namespace tavo
