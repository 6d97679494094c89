/*
 * Decides whether a tarnel listed by the service counts as ready.
 */
#include "tarnelapp/install_watch.h"

namespace tarnelapp {

bool isTarnelReady(const tarnelsetup::SetupTarnel& tarnel) {
    return tarnel.online && tarnel.runtimeReady && tarnel.setupPending == 0 && !tarnel.error;
}

}  // namespace tarnelapp
