/*
 * Maps each status to its enumerator's name; the return after the switch covers a value outside
 * the enumeration, which reads as unavailable.
 */
#include "tarnelkeyring/secret_store.h"

namespace tarnelkeyring {

std::string_view statusName(SecretStatus status) {
    switch (status) {
        case SecretStatus::success:
            return "success";
        case SecretStatus::itemNotFound:
            return "itemNotFound";
        case SecretStatus::duplicateItem:
            return "duplicateItem";
        case SecretStatus::unavailable:
            return "unavailable";
    }
    return "unavailable";
}

}  // namespace tarnelkeyring
