#include "app/GameTypes.h"

namespace app {

void RegisterAllTypes() {}

}  // namespace app
