// ModelTest: a SetupModel over FakePorts, started and settled, and settled again before it goes, so no task
// of a test outlives its model.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "fake_ports.h"
#include "run_until.h"
#include "tarnelapp/setup_model.h"

namespace tarnelapp::testing {

class ModelTest : public ::testing::Test {
  protected:
    ~ModelTest() override { stop(); }

    // A new model over the fakes, after its start-up task has ended.
    SetupModel& start() {
        stop();
        model_ = std::make_unique<SetupModel>(fakes.ports());
        EXPECT_TRUE(settle(*model_));
        return *model_;
    }
    void stop() {
        if (model_) {
            EXPECT_TRUE(settle(*model_));
        }
        model_.reset();
    }
    SetupModel& model() { return *model_; }

    FakePorts fakes;

  private:
    std::unique_ptr<SetupModel> model_;
};

}  // namespace tarnelapp::testing
