// The order of app names: case-insensitive, by the current locale's collation. Under the C/POSIX locale,
// whose collation is plain code-point order, the root Unicode collation stands in, so an accented letter
// sorts with its letter. One per sort; not shared between threads.
#pragma once

#include <QCollator>
#include <QString>

#include <memory>
#include <optional>

struct UCollator;

namespace corvanedesign {

class NameCollator {
  public:
    NameCollator();
    ~NameCollator();
    NameCollator(const NameCollator&) = delete;
    NameCollator& operator=(const NameCollator&) = delete;

    // Below zero when a sorts first, above zero when b does, zero when they collate the same.
    int compare(const QString& a, const QString& b) const;

  private:
    struct CloseRoot {
        void operator()(UCollator* collator) const;
    };
    std::optional<QCollator> locale_;
    std::unique_ptr<UCollator, CloseRoot> root_;
};

}  // namespace corvanedesign
