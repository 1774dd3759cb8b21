#include <gtest/gtest.h>

#include <QApplication>

#include "core/FormCalls.h"
#include "core/ProgramEnding.h"
#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"

namespace {

// A test that answers modal dialogs itself does so for that test only; one that ends the
// program has ended it for that test only.
class ModalRunnerReset final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { setModalRunner({}); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    setModalRunner({});
    forgetProgramEndForTest();
  }
};

}  // namespace

int main(int argc, char** argv) {
  TestEnvironment::isolate();
  QApplication app(argc, argv);
  // No test may start a program, open a document or change desktop settings: tests that
  // look at those requests install their own fakes on top of these.
  FakePlatform inertPlatform;
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ModalRunnerReset);
  return RUN_ALL_TESTS();
}
