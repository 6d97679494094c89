// BrowserLauncher: opens a web page in the user's browser. open() blocks until the opener has handed the page
// over (not until the user is done) and throws std::runtime_error when it could not (no opener, a non-zero
// exit). Any thread.
#pragma once

#include "tarnelsetup/url.h"

namespace corvanememberauth {

class BrowserLauncher {
public:
    virtual ~BrowserLauncher() = default;
    virtual void open(const tarnelsetup::URL& url) = 0;
};

}  // namespace corvanememberauth
