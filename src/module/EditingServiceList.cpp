// The editing services of the module, listed once at load: every flowchart control
// makes one of each, and its command dispatcher asks them in this order after its
// own families.
#include "control/flowchart/services/EditingServices.h"
#include "documents/find/FindService.h"
#include "editing/arrange/ArrangeService.h"
#include "editing/clipboard/ClipboardService.h"
#include "editing/format/FormatService.h"
#include "editing/print/PrintService.h"
#include "editing/stylepickers/StylePickerService.h"
#include "editing/zorder/ZOrderService.h"

namespace drafel {
namespace {

const EditingServiceRegistration kPrintService{&makeEditingService<PrintService>};
const EditingServiceRegistration kArrangeService{&makeEditingService<ArrangeService>};
const EditingServiceRegistration kClipboardService{&makeEditingService<ClipboardService>};
const EditingServiceRegistration kZOrderService{&makeEditingService<ZOrderService>};
const EditingServiceRegistration kFormatService{&makeEditingService<FormatService>};
const EditingServiceRegistration kStylePickerService{&makeEditingService<StylePickerService>};
const EditingServiceRegistration kFindService{&makeEditingService<FindService>};

}  // namespace
}  // namespace drafel
