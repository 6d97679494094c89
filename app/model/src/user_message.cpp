/*
 * Turns a captured exception into the sentence shown to the user. It matches setup, provisioning,
 * USB writer, USB, cancellation and sign-in errors, in that order. A null pointer, any other
 * exception, or a sign-in error of another kind falls through to texts::kFallback.
 */
#include "tarnelapp/user_message.h"

#include "corvanememberauth/member_auth_error.h"
#include "tarnelapp/async_runtime.h"
#include "tarnelapp/user_texts.h"
#include "tarnelsetup/provisioning_api_error.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/tarnel_usb.h"
#include "tarnelsetup/usb_drive.h"

namespace tarnelapp {

namespace {

QString text(std::string_view sentence) {
    return QString::fromUtf8(sentence.data(), qsizetype(sentence.size()));
}

}  // namespace

QString userMessage(const std::exception_ptr& error) {
    try {
        // A null pointer skips the rethrow and goes straight to the fallback text.
        if (error) std::rethrow_exception(error);
    } catch (const tarnelsetup::SetupError& failure) {
        return text(tarnelsetup::userMessage(failure.failure()));
    } catch (const tarnelsetup::ProvisioningAPIError& failure) {
        return text(failure.description());
    } catch (const tarnelsetup::USBWriterException& failure) {
        return text(tarnelsetup::userMessage(failure.error()));
    } catch (const tarnelsetup::TarnelUSBException& failure) {
        return text(tarnelsetup::userMessage(failure.error()));
    } catch (const TaskCancelled&) {
        return text(tarnelsetup::userMessage(tarnelsetup::SetupFailure::cancelled));
    } catch (const corvanememberauth::MemberAuthError& failure) {
        // A callback that answers this sign-in but breaks its rules is not a connection fault.
        if (failure.kind() == corvanememberauth::MemberAuthError::Kind::stateMismatch)
            return text(failure.what());
    } catch (...) {
    }
    return QString::fromUtf8(texts::kFallback);
}

}  // namespace tarnelapp
