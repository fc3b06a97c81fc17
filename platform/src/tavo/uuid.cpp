/*
 * Builds random GUIDs in the version 4 layout from two 64-bit draws on one generator, which
 * callers share under a lock.
 */
#include "tavo/uuid.h"

#include <mutex>
#include <random>

namespace tavo {

GUID create_UUID() {
    static std::mutex lock;
    static std::mt19937_64 generator{std::random_device{}()};
    const std::lock_guard<std::mutex> held(lock);
    const std::uint64_t high = generator();
    const std::uint64_t low = generator();
    GUID id{};
    id.Data1 = static_cast<std::uint32_t>(high >> 32);
    id.Data2 = static_cast<std::uint16_t>(high >> 16);
    // Keeps twelve random bits and puts the version, 4, in the top nibble: 0xABCD becomes 0x4BCD.
    id.Data3 = static_cast<std::uint16_t>((high & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i) id.Data4[i] = static_cast<std::uint8_t>(low >> (8 * (7 - i)));
    id.Data4[0] = static_cast<std::uint8_t>((id.Data4[0] & 0x3F) | 0x80);
    return id;
}

}  // namespace tavo
