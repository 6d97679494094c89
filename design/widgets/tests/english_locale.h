// Runs a test in US English, whatever the machine's locale, and puts the previous locale back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <QLocale>

namespace corvanedesign {

class EnglishLocaleTest : public testing::Test {
  protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(previous_); }

  private:
    QLocale previous_;
};

}  // namespace corvanedesign
