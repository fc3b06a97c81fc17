// The answers a script object of the module gives through IMemberInfo unless it
// describes a member itself: false, null or -1 for the engine's own operations, and
// a record's `anyType` set on request. The field and its type object derive from it
// and describe their members.
#pragma once

#include "tavo/script_context.h"

namespace drafel {

// Answers member queries with neutral values, so that a derived class overrides just those it can
// really answer. Nothing here keeps state or looks at the numbers passed in, so an answer is the
// same for each member.
class MemberInfoDefaults : public IMemberInfo {
  public:
    bool reserved3() override { return false; }
    // Returns the caller's own record, not a copy; its other fields keep the values they came
    // with.
    tavo::MemberDescription& reserved4(tavo::MemberDescription& record) override {
        record.anyType = true;
        return record;
    }
    bool reserved5(std::int32_t) override { return false; }
    // The record stays exactly as passed in, so a caller that reads it afterwards sees its own
    // earlier values.
    void describeProperty(std::int32_t, tavo::MemberDescription&) override {}
    void describeMethod(std::int32_t, tavo::MemberDescription&) override {}
    std::int32_t reserved8(std::int32_t, std::int32_t) override { return -1; }
    // The parameter vector is neither filled nor cleared; the -1 is the only sign that nothing was
    // described.
    std::int32_t describeMethodParams(std::int32_t, std::int32_t,
                                      std::vector<tavo::MethodParameterDescription>*) override {
        return -1;
    }
    std::int32_t reserved10(std::int32_t, std::int32_t) override { return -1; }
    void getPropertyInfoObject(IUnknown** object, std::int32_t) override {
        // Writing null keeps the caller from reading an uninitialised pointer, and a caller that
        // passes no out pointer is tolerated.
        if (object) *object = nullptr;
    }
    void reserved12(IUnknown** object, std::int32_t) override {
        if (object) *object = nullptr;
    }
    bool queryPropertyInfoFlag(std::int32_t, std::int32_t) override { return false; }
    bool reserved14(std::int32_t, std::int32_t) override { return false; }
    bool reserved15(std::int32_t, std::int32_t) override { return false; }
    bool reserved16(std::int32_t, std::int32_t) override { return false; }
    // Neither the pattern nor the bool is written, so a false return leaves both as the caller had
    // them.
    bool getPropertyType(std::int32_t, tavo::TypeDomainPattern&, bool&) override { return false; }
    bool getMethodType(std::int32_t, tavo::TypeDomainPattern&, bool&) override { return false; }
    std::int32_t reserved19(std::int32_t, std::int32_t) override { return -1; }
    std::int32_t reserved20(std::int32_t, std::int32_t, std::vector<tavo::MethodParameterDescription>*) override {
        return -1;
    }
    std::int32_t reserved21(std::int32_t, std::int32_t) override { return -1; }
    void reserved22(IUnknown** object, std::int32_t) override {
        if (object) *object = nullptr;
    }
    bool reserved23(std::int32_t, std::int32_t) override { return false; }
    bool reserved24(std::int32_t, std::int32_t) override { return false; }
    bool reserved25(std::int32_t) override { return false; }
    bool reserved26(std::int32_t) override { return false; }
    bool reserved27(std::int32_t) override { return false; }
    bool reserved28(std::int32_t) override { return false; }

  protected:
    // Protected, so outside code cannot delete an object through a MemberInfoDefaults pointer;
    // destruction goes through the derived class.
    ~MemberInfoDefaults() = default;
};

}  // namespace drafel
