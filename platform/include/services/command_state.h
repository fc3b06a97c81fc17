// Records of commands: the entry of a command list or band (CommandState) and the
// description of a command or band given to the band manager (CommandDescriptor).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "orsa/string.h"
#include "tavo/composite_id.h"
#include "tavo/geometry.h"
#include "com/unknown.h"

// One command of an item's or the control's command list, or one entry of a band.
struct CommandState {
    tavo::CompositeID id;
    GUID tag{};
    tavo::Size size = tavo::kEmptySize;
    double order = 0.0;
    std::uint32_t reserved1 = 0;
    IUnknown* object = nullptr;  // owned
    std::int32_t numbers[3] = {0, 0, 0};  // band entries: [0] 1 for a band; status fields 3, 3
    std::uint32_t reserved2[2] = {0, 0};
    std::uint16_t reserved3 = 0;
    bool flags[7] = {true, false, false, true, false, false, false};
    std::uint32_t reserved4 = 0;

    CommandState(const tavo::CompositeID& commandId, std::int32_t first, std::int32_t second, std::int32_t third,
                 const tavo::Size& entrySize, const GUID& entryTag, double entryOrder)
        : id(commandId), tag(entryTag), size(entrySize), order(entryOrder), numbers{first, second, third} {}
    // An item's command: (id, 0, 0, 0, empty size, null tag, 0.0).
    explicit CommandState(const tavo::CompositeID& commandId)
        : CommandState(commandId, 0, 0, 0, tavo::kEmptySize, GUID{}, 0.0) {}

    CommandState(const CommandState& other) { copyFields(other); if (object) object->AddRef(); }
    CommandState(CommandState&& other) noexcept {
        copyFields(other);
        other.object = nullptr;
    }
    CommandState& operator=(const CommandState& other) {
        if (this != &other) {
            IUnknown* old = object;
            copyFields(other);
            if (object) object->AddRef();
            if (old) old->Release();
        }
        return *this;
    }
    CommandState& operator=(CommandState&& other) noexcept {
        if (this != &other) {
            IUnknown* old = object;
            copyFields(other);
            other.object = nullptr;
            if (old) old->Release();
        }
        return *this;
    }
    ~CommandState() {
        if (object) object->Release();
        object = nullptr;
    }

  private:
    void copyFields(const CommandState& o) {
        id = o.id;
        tag = o.tag;
        size = o.size;
        order = o.order;
        reserved1 = o.reserved1;
        object = o.object;
        for (int i = 0; i < 3; ++i) numbers[i] = o.numbers[i];
        reserved2[0] = o.reserved2[0];
        reserved2[1] = o.reserved2[1];
        reserved3 = o.reserved3;
        for (int i = 0; i < 7; ++i) flags[i] = o.flags[i];
        reserved4 = o.reserved4;
    }
};

// Growing a list moves the entries: their objects change owner without AddRef or Release.
using CommandStateVector = std::vector<CommandState>;

// A command or band described to the band manager.
struct CommandDescriptor {
    tavo::CompositeID id;
    GUID tag{};
    const char* bundleName = nullptr;
    const char* textKey = nullptr;
    bool firstFlag = false;
    orsa::BasicString pictureUrl;
    std::int32_t pictureIndex = -1;
    std::int32_t number = 1;
    bool lastFlag = true;
};

// A keyboard shortcut of a command, with the modifier bits of an accelerator table.
struct ShortcutEntry {
    tavo::CompositeID command;
    std::uint16_t key = 0;
    std::uint8_t modifiers = 0;  // 0x04 Shift, 0x08 Control, 0x10 Alt
};
