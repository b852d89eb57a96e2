// Files for window tests: a temporary folder, files written and read as bytes, and the
// drilling program of the worked example in the bytes a save writes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <string_view>

namespace tornel::test {

class TestFolder {
public:
    QString path(const QString& name) const { return dir_.filePath(name); }
    std::string iniPath() const { return path(QStringLiteral("prog.ini")).toStdString(); }
    // Writes bytes to the named file and returns its full path.
    QString write(const QString& name, std::string_view bytes) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// A menu text as the user reads it: without the "&" that marks its key letter ("&&" is one "&").
QString withoutMnemonic(QString text);

// The drill file of the worked example, with CR LF line ends.
inline constexpr std::string_view kExampleDrillFile =
    "M48\r\nT01C0.800\r\nT02C1.000\r\n%\r\nT01\r\nX10000Y20000\r\nX15500Y20000\r\nT02\r\nX30000Y5000\r\nM30\r\n";

// Its program with Cancel at every prompt and the main window's defaults, in Windows-1251, every
// line ending in CR LF.
QByteArray exampleDrillProgram();

// Lines given in UTF-8 as the program file holds them: Windows-1251, each line ending in CR LF.
QByteArray programFile(std::initializer_list<std::string_view> utf8Lines);

}  // namespace tornel::test
