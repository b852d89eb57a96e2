#include "window_test_main.h"

#include <QApplication>
#include <QtTest>

// The resources of tornel_ui are named from the global namespace.
static void loadPictures() { Q_INIT_RESOURCE(resources); }

namespace tornel::test {

int runWindowTest(int argc, char* argv[], const std::function<std::unique_ptr<QObject>()>& makeTest) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    loadPictures();
    const std::unique_ptr<QObject> test = makeTest();
    return QTest::qExec(test.get(), argc, argv);
}

}  // namespace tornel::test
