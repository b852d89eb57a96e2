// Letting messages run is throttled to one pass per interval, and the command guard refuses a
// second command while one runs.
#include <QCoreApplication>
#include <QEvent>
#include <QtTest>

#include "platform/message_pump.h"
#include "window_test_main.h"

namespace tornel::test {

// Counts the posted events it receives.
class EventCounter : public QObject {
public:
    int received = 0;

protected:
    void customEvent(QEvent*) override { ++received; }
};

class MessagePumpTest : public QObject {
    Q_OBJECT

private slots:
    void messagesRunAtMostOncePerInterval() {
        qint64 now = 1000;
        platform::MessagePump pump([&now] { return now; });
        EventCounter counter;
        auto post = [&] { QCoreApplication::postEvent(&counter, new QEvent(QEvent::User)); };

        post();
        pump.letMessagesRun();
        QCOMPARE(counter.received, 1);

        post();
        now += 10;
        pump.letMessagesRun();
        now += platform::MessagePump::kIntervalMs - 11;
        pump.letMessagesRun();
        QCOMPARE(counter.received, 1);

        now += 1;
        pump.letMessagesRun();
        QCOMPARE(counter.received, 2);

        post();
        pump.letMessagesRunNow();
        QCOMPARE(counter.received, 3);
    }

    void aSecondCommandIsRefusedUntilTheFirstEnds() {
        platform::MessagePump pump;
        {
            platform::MessagePump::CommandGuard first(pump);
            QVERIFY(!first.refused());
            QVERIFY(pump.commandRunning());
            {
                platform::MessagePump::CommandGuard second(pump);
                QVERIFY(second.refused());
            }
            // The refused one ending does not end the running one.
            QVERIFY(pump.commandRunning());
        }
        QVERIFY(!pump.commandRunning());
        platform::MessagePump::CommandGuard next(pump);
        QVERIFY(!next.refused());
    }
};

}  // namespace tornel::test

TORNEL_WINDOW_TEST_MAIN(tornel::test::MessagePumpTest)

#include "message_pump_test.moc"
