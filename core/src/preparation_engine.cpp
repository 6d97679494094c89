#include "tarnelsetup/preparation_engine.h"

namespace tarnelsetup {

PayloadManifest PreparationEngine::verifyPayload(const Cancellation& cancellation) const {
    return verifyPayloadFolder(payload, cancellation);
}

}  // namespace tarnelsetup
