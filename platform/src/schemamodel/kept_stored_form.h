// An element keeps the text of its stored form between saves, so that saving a schema
// whose elements did not change copies their texts instead of writing them again, and
// an incremental load compares a stored element with the kept text of its id.
//
// The kept text is dropped whenever the state it was written from changes. That state
// lives in StoredPart members, which give it to read freely and to change only through
// calls that drop the text: no write can pass the kept text by.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace schemamodel {

class KeptText {
  public:
    bool held() const noexcept { return held_; }
    // The text last kept; meaningful while held().
    const std::string& text() const noexcept { return text_; }
    // Gives the text to write into, emptied; the writer holds it with keep().
    std::string& rewrite() noexcept {
        held_ = false;
        text_.clear();
        return text_;
    }
    void keep() noexcept { held_ = true; }
    // The element changed: its stored form must be written again.
    void drop() noexcept { held_ = false; }

  private:
    std::string text_;
    bool held_ = false;
};

// Whether a field holds `value` already, to the bit for numbers of floating point
// (0.0 and -0.0 are stored apart, and a NaN equals no number).
template <class Field, class Value>
bool holdsAlready(const Field& field, const Value& value) {
    if constexpr (std::is_same_v<Field, double>)
        return std::bit_cast<std::uint64_t>(field) == std::bit_cast<std::uint64_t>(static_cast<double>(value));
    else
        return field == value;
}

// A part of an element's stored state, bound to the element's kept text.
template <class T>
class StoredPart {
  public:
    explicit StoredPart(KeptText& kept) : kept_(kept) {}
    StoredPart(const StoredPart&) = delete;
    StoredPart& operator=(const StoredPart&) = delete;

    const T& operator*() const noexcept { return value_; }
    const T* operator->() const noexcept { return &value_; }

    // The value to change at will: the kept text goes at once.
    T& change() noexcept {
        kept_.drop();
        return value_;
    }
    // Sets one field; the kept text goes only when the field's value changes, so that
    // a caller who sets what is there already costs no writing later.
    template <class Field, class Value>
    void set(Field T::*field, Value&& value) {
        if (holdsAlready(value_.*field, value)) return;
        kept_.drop();
        value_.*field = std::forward<Value>(value);
    }
    // Replaces the whole value (a load's result).
    void replace(T value) {
        kept_.drop();
        value_ = std::move(value);
    }

  private:
    KeptText& kept_;
    T value_{};
};

}  // namespace schemamodel
