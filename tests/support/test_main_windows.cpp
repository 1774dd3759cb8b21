#include <gtest/gtest.h>

#include <QApplication>

#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"

int main(int argc, char** argv) {
  TestEnvironment::isolate();
  QApplication app(argc, argv);
  // No test may start a program, open a document or change desktop settings: tests that
  // look at those requests install their own fakes on top of these.
  FakePlatform inertPlatform;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
