/*
 * Builds the windows' font: the given family first, then fallbacks, at a fixed pixel size.
 */
#include "platform/window_font.h"

#include <QStringList>

namespace tornel::platform {

QFont designFont(const QString& family) {
    QFont font;
    // Qt tries the families in this order, so family wins wherever it is installed.
    font.setFamilies(QStringList{family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                 QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

}  // namespace tornel::platform
