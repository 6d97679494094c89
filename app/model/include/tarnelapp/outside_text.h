// Names that come from outside the application (the service's workspace and Tarnel names, drive names) as the
// screens and notifications show them: one line of plain text that cannot reorder or hide what stands around
// it. What the model keeps is left as received; only what is shown goes through here. Pure; any thread.
#pragma once

#include <QString>

namespace tarnelapp {

// `text` on one line: each run of line breaks and tabs (C0, NEL, U+2028, U+2029) becomes one space; every
// other C0 or C1 control character, DEL and the bidirectional embeddings, overrides and isolates
// (U+202A to U+202E, U+2066 to U+2069) are dropped. Right-to-left letters keep their own direction.
QString oneLineName(const QString& text);

}  // namespace tarnelapp
