// Opening the developer's store page.
#include "ads/more_apps.h"

#include "runtime/runtime.h"

namespace ludo {

void MoreApps::MoreStoreApps() { runtime().openUrl(kStorePage); }

}  // namespace ludo
