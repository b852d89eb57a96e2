/*
 * Converts texts at the window edge. Program texts go between Windows-1251 and QString through
 * UTF-8 using the core's converters. File names use Qt's local file name encoding. Error messages
 * are read as UTF-8 when they decode cleanly, else as Windows-1251.
 */
#include "platform/code_page.h"

#include <QFile>
#include <QStringDecoder>

#include "base/cp1251.h"

namespace tornel::platform {

QString fromCodePage(std::string_view cp1251) {
    std::string utf8 = core::cp1251ToUtf8(cp1251);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toCodePage(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    return core::utf8ToCp1251(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

std::string toFileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString fromFileName(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

QString fromMessage(std::string_view message) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(QByteArrayView(message.data(), static_cast<qsizetype>(message.size())));
    // Any invalid UTF-8 sequence sends the whole message to the Windows-1251 decoding.
    if (!utf8.hasError()) return decoded;
    return fromCodePage(message);
}

}  // namespace tornel::platform
