// The main function of a window test program: each test class is a program of its own, so ctest
// lists and runs every window behaviour by its class.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace tornel::test {

// Runs the test class that makeTest makes in an application on Qt's offscreen platform (unless
// QT_QPA_PLATFORM names another), with the program's pictures loaded. QtTest's arguments select
// test functions as usual. Returns QtTest's exit code.
int runWindowTest(int argc, char* argv[], const std::function<std::unique_ptr<QObject>()>& makeTest);

}  // namespace tornel::test

// Ends a test file: the program that runs its test class.
#define TORNEL_WINDOW_TEST_MAIN(TestClass)                                                            \
    int main(int argc, char* argv[]) {                                                                \
        return tornel::test::runWindowTest(argc, argv, [] { return std::make_unique<TestClass>(); }); \
    }
