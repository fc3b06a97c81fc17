// An object's ISearchableTexts that hands every call to a search provider of the
// object's own (a schema document's): a sub-object whose IUnknown is the object's, so
// that it is one more face of the same object.
#pragma once

#include "interfaces/ISearchableTexts.h"
#include "tavo/interface_ptr.h"

namespace drafel {

class SearchableTextsRelay final : public ISearchableTexts {
  public:
    // What the relay needs of the object that holds it.
    class Holder {
      public:
        virtual IUnknown* identity() = 0;
        // The provider, made on first use and bound; null when it cannot be made.
        virtual tavo::InterfacePtr<ISearchableTexts> searchProvider() = 0;

      protected:
        ~Holder() = default;
    };

    explicit SearchableTextsRelay(Holder& holder) noexcept : holder_(holder) {}
    SearchableTextsRelay(const SearchableTextsRelay&) = delete;
    SearchableTextsRelay& operator=(const SearchableTextsRelay&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override { return holder_.identity()->QueryInterface(iid, out); }
    ULONG AddRef() override { return holder_.identity()->AddRef(); }
    ULONG Release() override { return holder_.identity()->Release(); }

    void collectResults(const SearchParameters& parameters, ISearchResultSink* sink) override;
    bool nextLocation(const SearchParameters& parameters, orsa::BasicString& location) override;
    bool matchAt(const SearchParameters& parameters, const orsa::BasicString& location,
                 orsa::BasicString& next) override;
    void replaceAt(const SearchParameters& parameters, const orsa::BasicString& location,
                   const orsa::BasicString& replacement, std::int32_t mode) override;
    bool replaceAndMatch(const SearchParameters& parameters, const orsa::BasicString& location,
                         const orsa::BasicString& replacement, orsa::BasicString& next, std::int32_t mode) override;
    void showLocation(const orsa::BasicString& location) override;
    void describeLocation(IUnknown* context, ILocalTextSink* sink) override;
    void setTextAt(IUnknown* context, const orsa::BasicString& location, const tavo::LocalWString& text,
                   IUnknown* extra) override;
    bool getTextAt(IUnknown* context, const orsa::BasicString& location, tavo::LocalWString& text) override;

  private:
    Holder& holder_;
};

}  // namespace drafel
