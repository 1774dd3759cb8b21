/*
 * Isolates folders and platform before the Qt application exists, then runs every test.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "support/TestEnvironment.h"

int main(int argc, char** argv) {
  TestEnvironment::isolate();
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
