// The library's one rule for a spoken label made of parts. A pure function, safe on any thread.
#pragma once

#include <QString>

#include <initializer_list>

namespace corvanedesign {

// The parts in the given order, empty ones left out (blanks are kept), joined with ", ". Absent optional
// parts are passed as empty texts.
QString joinedAccessibilityLabel(std::initializer_list<QString> parts);

}  // namespace corvanedesign
