// The window test classes, each registered by its own file.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace tornel::test {

using TestClassMaker = std::function<std::unique_ptr<QObject>()>;

std::vector<TestClassMaker>& testClasses();

// Registers a test class at start-up: static const bool registered = registerTestClass<MyTest>();
template <class TestClass>
bool registerTestClass() {
    testClasses().push_back([] { return std::make_unique<TestClass>(); });
    return true;
}

}  // namespace tornel::test
