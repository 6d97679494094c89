// Counts the emissions of one signal (the unit tests link no QtTest).
#pragma once

#include <QObject>

namespace corvanedesign {

class SignalCounter {
  public:
    template <typename Sender, typename Signal>
    SignalCounter(Sender* sender, Signal signal) {
        QObject::connect(sender, signal, &context_, [this] { ++count_; });
    }
    int count() const { return count_; }

  private:
    QObject context_;
    int count_ = 0;
};

}  // namespace corvanedesign
