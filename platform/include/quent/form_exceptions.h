// The form library's exceptions: a failed data exchange between a form and its
// controller (the failing field is named in the exchange context, not here), a
// failed printer query or printer operation, and a request the user-interface service
// could not carry out.
#pragma once

#include "tavo/composite_id.h"
#include "tavo/exception.h"

namespace quent {

inline constexpr GUID kDataExchangeExceptionId = com::guid("B4C86DF0-9B7F-40AE-B84E-04CEFD0DCE9A");
inline constexpr GUID kPrintExceptionId = com::guid("9CE92D0D-665D-4445-A334-2C74DB811A35");
inline constexpr GUID kPrintExceptionSecondId = com::guid("DC462B67-5A44-43EA-BCC7-06664710AC71");
inline constexpr GUID kUIServiceExceptionId = com::guid("FB16B080-ACE7-4DD6-97B3-0BE276A6AB55");
// The category of printing errors.
inline constexpr int kPrintExceptionCategory = 3;

// No text, no inner exception, the null second id, no category.
class DataExchangeException : public tavo::Exception {
  public:
    DataExchangeException()
        : tavo::Exception(kDataExchangeExceptionId, orsa::BasicString(), nullptr, tavo::kUUIDNull, 0,
                          orsa::BasicString()) {}
};

// The message given, in the category of printing errors.
class PrintException : public tavo::Exception {
  public:
    explicit PrintException(const orsa::BasicString& message)
        : tavo::Exception(kPrintExceptionId, message, nullptr, kPrintExceptionSecondId,
                          categoryOf(kPrintExceptionCategory), orsa::BasicString()) {}
};

// The message says which request failed and why.
class UIServiceException : public tavo::Exception {
  public:
    explicit UIServiceException(const orsa::BasicString& message)
        : tavo::Exception(kUIServiceExceptionId, message) {}
};

}  // namespace quent
