/*
 * Does nothing, because outside Windows the standard streams already pass bytes untranslated.
 */
#include "piattaforma/flussi_binari.h"

namespace scenario {

void flussi_standard_binari() {}

}  // namespace scenario
