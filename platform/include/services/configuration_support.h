// The platform's configuration support object (IConfigurationSupport, class
// kConfigurationSupportClass) as the stand-in offers it: it records every call and
// answers as a test or the host has set it in the process-wide ConfigurationSupportRecorder.
// Beside it, the metadata objects that a route map belongs to: each answers the
// platform's metadata-object interface and IMetadataIdentity with an id of its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "process/process.h"
#include "services/platform_objects.h"
#include "tavo/interface_ptr.h"

namespace platform {

inline constexpr GUID kConfigurationSupportClass = com::guid("827DF2C9-7F11-4F6B-A0E1-BCA8D82A379D");

// One call of the configuration support: the operation's name and its arguments as
// they came (objects with a new reference, texts, numbers and ids).
struct ConfigurationCall {
    std::string operation;
    std::vector<tavo::InterfacePtr<IUnknown>> objects;
    std::vector<std::u16string> texts;
    std::vector<std::int64_t> numbers;
    // takeElements: the ids of the element models and of the line models, in order
    // (-1 for a null model).
    std::vector<std::int32_t> elementIds;
    std::vector<std::int32_t> lineIds;
};

class TIKO_API ConfigurationSupportRecorder {
  public:
    static ConfigurationSupportRecorder& instance();

    // Forgets the calls and sets every answer back to its default.
    void reset();

    // --- answers -------------------------------------------------------------------------------
    // False: the class cannot be made (CLASS_E_CLASSNOTAVAILABLE).
    bool available = true;
    // Which procedures can be opened; every one when unset.
    std::function<bool(const std::u16string& name)> canOpenProcedure;
    // The four objects of resolveModuleContext, in order (each handed out with a new
    // reference; null entries stay null).
    std::array<tavo::InterfacePtr<IUnknown>, 4> moduleContext;
    // getOwnerMetadata and getMetadataLink hand these out; hasObjectFlag answers true
    // for the objects listed in flaggedObjects.
    tavo::InterfacePtr<IUnknown> ownerMetadata;
    tavo::InterfacePtr<IUnknown> metadataLink;
    std::vector<IUnknown*> flaggedObjects;
    std::u16string presentation;
    // checkAddressingValue confirms every value while true; compareAddressingValues
    // answers addressingValuesEqual; listAddressingDifferences appends these lines.
    bool addressingValuesFit = true;
    bool addressingValuesEqual = true;
    std::vector<ConfigurationDifferenceLine> addressingDifferences;

    // --- calls ---------------------------------------------------------------------------------
    std::vector<ConfigurationCall> calls;
    // Told of every text added to the message list, as it comes (the host logs them).
    std::function<void(std::int32_t itemId, const std::u16string& text)> onItemMessage;
    // The calls of one operation, in order.
    std::vector<const ConfigurationCall*> callsOf(const std::string& operation) const;
};

// Registers a second class under IConfigurationSupport (its objects are the recording
// ones), so that the process lists two; the cookie revokes it.
TIKO_API std::uint32_t registerSecondConfigurationSupport(TIKO_Process& process);

// A new metadata object with the given id (one reference for the caller).
TIKO_API IUnknown* createMetadataOwner(const GUID& id);

}  // namespace platform
