// userMessage: the one sentence the user reads for any failure. The core's failure types give their own
// sentences (a rejected provisioning request the service's text, unchanged); a cancelled task gives the
// sentence of a cancelled preparation; a sign-in answer that does not match its request (stateMismatch) its
// own sentence; everything else (recovery-key, other sign-in, transfer, file errors, unknown ones) the
// fallback sentence. Pure; any thread; never throws.
#pragma once

#include <QString>
#include <exception>

namespace tarnelapp {

QString userMessage(const std::exception_ptr& error);

}  // namespace tarnelapp
