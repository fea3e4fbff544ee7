#include "engine/platform/PlayerPrefs.h"

namespace engine {

PrefsStore& PlayerPrefs::Store() {
    static PrefsStore* store = new PrefsStore();  // deliberately leaked, see the header
    return *store;
}

}  // namespace engine
