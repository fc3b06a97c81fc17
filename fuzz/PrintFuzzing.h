// What the print targets share: the input read as bytes, the schema's print settings
// set from it (each one empty, a number, a text or a Boolean, as a stored schema may
// hold them) and a printer record made of it (as a driver hands it over).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "ControlFuzzing.h"
#include "editing/print/PrintService.h"
#include "schemamodel/schema_interfaces.h"
#include "win/print_records.h"

namespace fuzz {

class ByteReader {
  public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Up to `count` bytes into `out`; the rest of it stays zero.
    void bytes(void* out, std::size_t count) {
        std::memset(out, 0, count);
        const std::size_t taken = std::min(count, size_ - at_);
        std::memcpy(out, data_ + at_, taken);
        at_ += taken;
    }
    double number() {
        double value = 0;
        bytes(&value, sizeof value);
        return value;
    }
    std::string text(std::size_t length) {
        std::string read(std::min(length, size_ - at_), '\0');
        bytes(read.data(), read.size());
        return read;
    }
    std::size_t left() const { return size_ - at_; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

inline IViewProperties* viewPropertiesOf(drafel::FlowchartControl& control) {
    IGraphicalSchema* schema = control.getCurrentSchema();
    if (!schema) return nullptr;
    tavo::InterfacePtr<IUnknown> object;
    schema->getViewProperties(object.put());
    // The schema holds its view properties for as long as it lives.
    return tavo::queryInterface<IViewProperties>(object.get()).get();
}

// Settings 0 to 18 from the input: a kind byte, then a number (8 bytes), a text (a
// length byte and its bytes) or a Boolean (a byte).
inline void readPrintSettings(ByteReader& in, IViewProperties& properties) {
    for (std::int32_t index = 0; index <= 18; ++index) {
        switch (in.byte() % 4) {
            case 0: properties.setPrintSetting(index, tavo::Value()); break;
            case 1: properties.setPrintSetting(index, tavo::Value(in.number())); break;
            case 2: properties.setPrintSetting(index, tavo::Value(orsa::fromUtf8(in.text(in.byte())))); break;
            default: properties.setPrintSetting(index, tavo::Value(in.byte() % 2 == 1)); break;
        }
    }
}

// A printer record as a driver gives it: any bytes, its size and version kept sound.
inline DEVMODEW readDevMode(ByteReader& in) {
    DEVMODEW settings;
    in.bytes(&settings, sizeof settings);
    settings.dmSize = sizeof(DEVMODEW);
    settings.dmDriverExtra = 0;
    return settings;
}

inline drafel::PrintService& printServiceOf(drafel::FlowchartControl& control) {
    auto* service = control.editingServices.find<drafel::PrintService>();
    require(service != nullptr, "the control has its print service");
    return *service;
}

}  // namespace fuzz
