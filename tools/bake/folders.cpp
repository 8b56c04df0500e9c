/*
 * Fills in the bake's folders from paths fixed when the tool is compiled.
 */
#include "bake/folders.h"

namespace tharn::bake {

Folders Folders::OfThisBuild() {
  return {.content = THARN_SOURCE_DIR "/content",
          .packages = THARN_ASSET_CACHE,
          .tool = THARN_SOURCE_DIR "/tools/bake",
          .output = THARN_DATA_DIR};
}

}  // namespace tharn::bake
