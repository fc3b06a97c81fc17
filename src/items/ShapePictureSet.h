// The fourteen shape pictures that the property palette offers for a decoration.
// Their addresses are made and looked up once per picture service, and every
// decoration built while a set of that service lives shares it; once no decoration
// holds it, the next one looks the pictures up anew.
#pragma once

#include <cstdint>
#include <memory>

#include "items/DecorationShapeChoices.h"
#include "services/picture_service.h"
#include "tavo/interface_ptr.h"

namespace drafel {

class ShapePictureSet {
  public:
    // The set of `service`, shared while anyone holds it; without a service every
    // slot is empty.
    static std::shared_ptr<const ShapePictureSet> of(IPictureService* service);

    explicit ShapePictureSet(IPictureService* service);

    // The image of a slot (0 to 13), null when the service could not give it.
    IUnknown* picture(std::int32_t slot) const;

  private:
    // Held, so that no other service can take its address while the set is shared.
    tavo::InterfacePtr<IPictureService> service_;
    // By picture slot; released from the last slot to the first.
    tavo::InterfacePtr<IUnknown> pictures_[kShapePictureCount];
};

}  // namespace drafel
