// Runs every window test class in one application on Qt's offscreen platform.
#include <QApplication>
#include <QtTest>

#include "test_classes.h"

// Q_INIT_RESOURCE works only from the global namespace; called before any test makes a window.
static void loadPictures() { Q_INIT_RESOURCE(resources); }

int main(int argc, char* argv[]) {
    // A platform set by the caller stays; otherwise offscreen, which needs no display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    loadPictures();
    int failed = 0;
    for (auto& makeTest : tornel::test::testClasses()) {
        std::unique_ptr<QObject> test = makeTest();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}

std::vector<tornel::test::TestClassMaker>& tornel::test::testClasses() {
    // Built on first use, so registrations from other files' static initializers find it ready.
    static std::vector<TestClassMaker> classes;
    return classes;
}
