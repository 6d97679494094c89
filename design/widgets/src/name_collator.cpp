/*
 * Picks one collation at construction, and compare uses it: the ICU root collator when the default
 * locale is C and the collator opens, otherwise a case-insensitive QCollator for that locale.
 */
#include "name_collator.h"

#include <QLocale>

#include <unicode/ucol.h>

namespace corvanedesign {

void NameCollator::CloseRoot::operator()(UCollator* collator) const {
    ucol_close(collator);
}

NameCollator::NameCollator() {
    const QLocale locale;
    if (locale.language() == QLocale::C) {
        UErrorCode status = U_ZERO_ERROR;
        root_.reset(ucol_open("", &status));
        if (U_SUCCESS(status) && root_) {
            // Secondary strength: accents count, case does not.
            ucol_setStrength(root_.get(), UCOL_SECONDARY);
            return;
        }
        // A failed open falls through to the locale path below.
        root_.reset();
    }
    locale_.emplace(locale);
    locale_->setCaseSensitivity(Qt::CaseInsensitive);
}

NameCollator::~NameCollator() = default;

int NameCollator::compare(const QString& a, const QString& b) const {
    if (root_) {
        return ucol_strcoll(root_.get(), reinterpret_cast<const UChar*>(a.utf16()),
                            static_cast<int32_t>(a.size()), reinterpret_cast<const UChar*>(b.utf16()),
                            static_cast<int32_t>(b.size()));
    }
    // root_ is empty only when the constructor emplaced locale_.
    return locale_->compare(a, b);
}

}  // namespace corvanedesign
