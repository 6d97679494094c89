// Every sentence the setup model itself shows the user, in one place. The core's failure types carry their
// own sentences (see user_message.h); the screens' fixed texts live with the screens.
#pragma once

namespace tarnelapp::texts {

// The sentence userMessage returns for recovery-key, transfer, file and unknown errors, and for
// sign-in errors other than a state mismatch.
inline constexpr const char* kFallback = "Something went wrong. Check your connection and try again.";
// Ends with a space, so another sentence can be appended directly to make one message.
inline constexpr const char* kSignInUnavailablePrefix = "Sign-in is unavailable. ";
inline constexpr const char* kTarnelNoLongerAvailable =
    "This Tarnel is no longer available in this workspace.";
// A fixed name for a workspace; no other workspace name appears in this file.
inline constexpr const char* kDefaultWorkspaceName = "Corvane workspace";

inline constexpr const char* kOtherEnvironmentUSB =
    "Open this USB in the Tarnel Setup environment that created it.";
inline constexpr const char* kPreviousActivationUnconfirmed =
    "The USB was updated. Corvane could not confirm that the previous activation was turned off. Check "
    "Installer USBs before using an older copy.";
inline constexpr const char* kEjectFailed =
    "The drive could not be ejected. Check it in the file manager before unplugging it.";

inline constexpr const char* kSaveImageMessage = "This file holds your Wi-Fi passwords. Keep it private.";

inline constexpr const char* kImageReadyTitle = "The installer is ready";
inline constexpr const char* kImageReadyBody = "Write it to a USB, then start the PC from it.";
// The title is this prefix, then a name, then kUSBReadyTitleSuffix. Each piece carries its own
// spaces, so the parts join with no separator.
inline constexpr const char* kUSBReadyTitlePrefix = "The USB for ";
inline constexpr const char* kUSBReadyTitleSuffix = " is ready";
inline constexpr const char* kUSBReadyBody = "Plug it into the PC and start it from the USB.";
// The leading space lets this follow a name directly, as in the USB title.
inline constexpr const char* kTarnelReadyTitleSuffix = " is ready";
inline constexpr const char* kTarnelReadyBody =
    "It is online. Open Tarnels to choose a model or sign in to an agent.";

}  // namespace tarnelapp::texts
