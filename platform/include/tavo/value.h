// tavo::Value: the platform's script value (empty, boolean, number, string or object).
#pragma once

#include <variant>

#include "orsa/string.h"
#include "tavo/interface_ptr.h"

namespace tavo {

// Holds one script value of one kind at a time, fixed by the constructor used. The is... tests
// tell which kind it is, and the getters never convert: asked for another kind, they give a
// neutral result.
class Value {
  public:
    Value() = default;
    explicit Value(bool b) : data_(b) {}
    explicit Value(double number) : data_(number) {}
    explicit Value(orsa::BasicString text) : data_(std::move(text)) {}
    // Holds a new reference to the object.
    explicit Value(IUnknown* object) : data_(InterfacePtr<IUnknown>(object)) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(data_); }
    bool isBoolean() const { return std::holds_alternative<bool>(data_); }
    bool isNumber() const { return std::holds_alternative<double>(data_); }
    bool isString() const { return std::holds_alternative<orsa::BasicString>(data_); }
    bool isObject() const { return std::holds_alternative<InterfacePtr<IUnknown>>(data_); }

    // The kind is tested first, so a number 1.0 gives false here and std::get cannot throw.
    bool getBoolean() const { return isBoolean() && std::get<bool>(data_); }
    // 0.0 may be a stored zero or another kind; isNumber tells them apart.
    double getNumber() const { return isNumber() ? std::get<double>(data_) : 0.0; }
    orsa::BasicString getString() const { return isString() ? std::get<orsa::BasicString>(data_) : orsa::BasicString(); }
    // Not counted: the pointer is borrowed from this value's own reference. Null may also come
    // from an object value built from a null pointer, for which isObject is still true.
    IUnknown* getObject() const { return isObject() ? std::get<InterfacePtr<IUnknown>>(data_).get() : nullptr; }

  private:
    // std::monostate comes first so that a default-constructed value is empty.
    std::variant<std::monostate, bool, double, orsa::BasicString, InterfacePtr<IUnknown>> data_;
};

}  // namespace tavo
