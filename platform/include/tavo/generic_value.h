// tavo::GenericValue: the value holder of property editors and script properties.
// It holds a tavo::Value: empty, a boolean, a number, a string or an object.
#pragma once

#include <cstdint>

#include "tavo/value.h"

namespace tavo {

class GenericValue {
  public:
    GenericValue() = default;
    explicit GenericValue(Value value) : value_(std::move(value)) {}

    void clear() { value_ = Value(); }
    // Holds a new reference to the object (none for null: the value becomes empty).
    void assign(IUnknown* object) { value_ = object ? Value(object) : Value(); }
    void assign(const Value& value) { value_ = value; }
    void assign(bool flag) { value_ = Value(flag); }
    void assign(double number) { value_ = Value(number); }
    void assign(std::int32_t number) { value_ = Value(static_cast<double>(number)); }
    void assign(const orsa::BasicString& text) { value_ = Value(text); }

    bool isEmpty() const { return value_.isEmpty(); }
    bool getBoolean() const { return value_.getBoolean(); }
    double getNumeric() const { return value_.getNumber(); }
    orsa::BasicString getString() const { return value_.getString(); }
    // The held object, not AddRef'd; null when the value holds none.
    IUnknown* getObject() const { return value_.getObject(); }
    const Value& value() const { return value_; }

  private:
    Value value_;
};

}  // namespace tavo
