// The open and save dialogs' filters in Qt's form.
#include <QtTest>

#include "platform/dialogs.h"
#include "window_test_main.h"

namespace tornel::test {

class DialogFiltersTest : public QObject {
    Q_OBJECT

private slots:
    // Each "name|pattern|" pair becomes "name (pattern)", and parentheses already in the name
    // stay. A trailing bar yields no empty filter, and a missing final bar loses no pair: "Lang
    // files|*.lng" still gives one filter.
    void filtersBecomeQtNameFilters() {
        QCOMPARE(platform::qtNameFilters("Excellon (.drl)|*.drl|"), QStringList{"Excellon (.drl) (*.drl)"});
        QCOMPARE(platform::qtNameFilters("Mach3 CNC (.tap)|*.tap|All Files (*.*)|*.*|"),
                 (QStringList{"Mach3 CNC (.tap) (*.tap)", "All Files (*.*) (*.*)"}));
        QCOMPARE(platform::qtNameFilters("Lang files|*.lng"), QStringList{"Lang files (*.lng)"});
    }
};

}  // namespace tornel::test

TORNEL_WINDOW_TEST_MAIN(tornel::test::DialogFiltersTest)

#include "dialog_filters_test.moc"
