/*
 * Gives window tests their files: bytes written to and read from the temporary folder, menu texts
 * without mnemonics, and program bytes in Windows-1251 with CR LF line ends.
 */
#include "window_fixture.h"

#include <QFile>

#include "base/cp1251.h"

namespace tornel::test {

QString TestFolder::write(const QString& name, std::string_view bytes) const {
    QFile file(path(name));
    // A file that cannot be written stops the whole test run.
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the test file %s", qPrintable(path(name)));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path(name);
}

QByteArray TestFolder::read(const QString& name) const {
    QFile file(path(name));
    // A missing file reads as a marker naming it, so a comparison fails visibly instead of
    // matching empty bytes.
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing file ") + name.toUtf8() + ">";
    return file.readAll();
}

QString withoutMnemonic(QString text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping past "&" keeps the next character: "&&F" gives "&F", "&File" gives "File"; a
        // trailing "&" stays.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

QByteArray programFile(std::initializer_list<std::string_view> utf8Lines) {
    QByteArray bytes;
    for (std::string_view line : utf8Lines) {
        bytes += QByteArray::fromStdString(core::utf8ToCp1251(line));
        bytes += "\r\n";
    }
    return bytes;
}

// The worked example's program as saved, Windows-1251 with CR LF: the file the command-line
// golden test compares with too.
QByteArray exampleDrillProgram() {
    QFile file(QStringLiteral(TORNEL_TEST_DATA "/drill/worked_example.tap"));
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing worked_example.tap>");
    return file.readAll();
}

}  // namespace tornel::test
