#include "kit/style/theme_ext.h"

#include <QWidget>

namespace kavsar {

namespace {

QFont styled(const QFont& base, int pixelSize, QFont::Weight weight) {
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

}  // namespace

TextTheme ThemeExt::textTheme(const QWidget& context) {
    const QFont base = context.font();
    return TextTheme{
        .bodyLarge = styled(base, 16, QFont::Normal),
        .bodyMedium = styled(base, 14, QFont::Normal),
        .bodySmall = styled(base, 12, QFont::Normal),
        .titleMedium = styled(base, 16, QFont::Medium),
        .titleSmall = styled(base, 14, QFont::Medium),
    };
}

}  // namespace kavsar
