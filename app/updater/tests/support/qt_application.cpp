// Every updater test binary runs with one QCoreApplication, so queued results and signal waits have an event
// loop, as they have in the application.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

namespace {

class QtApplication : public ::testing::Environment {
  public:
    void SetUp() override { application_ = std::make_unique<QCoreApplication>(argc_, argv_); }
    void TearDown() override { application_.reset(); }

  private:
    int argc_ = 1;
    char name_[14] = "updater_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> application_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace
