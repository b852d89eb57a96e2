#include "window_fixture.h"

#include <QFile>

#include "lang/cp1251.h"

namespace tornel::test {

QString TestFolder::write(const QString& name, std::string_view bytes) const {
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the test file %s", qPrintable(path(name)));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path(name);
}

QByteArray TestFolder::read(const QString& name) const {
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing file ") + name.toUtf8() + ">";
    return file.readAll();
}

QByteArray programFile(std::initializer_list<std::string_view> utf8Lines) {
    QByteArray bytes;
    for (std::string_view line : utf8Lines) {
        bytes += QByteArray::fromStdString(core::utf8ToCp1251(line));
        bytes += "\r\n";
    }
    return bytes;
}

QByteArray exampleDrillProgram() {
    return programFile({"%",
                        "G90",
                        "M3 S30000",
                        "( Сверло №1 #D0.800 )",
                        "( Сверло №2 #D1.000 )",
                        "M5",
                        "( Tool Change ! T1 D=0.800мм. )",
                        "G0 Z30",
                        "M6 T1",
                        "G0 Z2",
                        "G1 F800",
                        "M3 S30000",
                        "G0 X10 Y20",
                        "G0 Z0.05",
                        "G1 Z-2",
                        "G0 Z2",
                        "G0 X15.5 Y20",
                        "G0 Z0.05",
                        "G1 Z-2",
                        "G0 Z2",
                        "M5",
                        "( Tool Change ! T2 D=1.000мм. )",
                        "G0 Z30",
                        "M6 T2",
                        "G0 Z2",
                        "G1 F800",
                        "M3 S30000",
                        "G0 X30 Y5",
                        "G0 Z0.05",
                        "G1 Z-2",
                        "G0 Z2",
                        "M5",
                        "M30"});
}

}  // namespace tornel::test
