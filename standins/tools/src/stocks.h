#pragma once

#include "vantorel/tools/profile_installer.h"

namespace vantorel::tools {

/// Three colour negatives, a monochrome one, a print stock and a camera, none of them measured from life.
void install_synthetic_profiles(ProfileInstaller& installer);

}  // namespace vantorel::tools
