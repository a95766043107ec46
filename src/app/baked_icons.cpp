#include "app/baked_icons.h"

#include <QImage>
#include <QPixmap>
#include <cstring>

QIcon bakedIcon(const char* name) {
    QIcon icon;
    for (int i = 0; i < kBakedImageCount; ++i) {
        const BakedImage& b = kBakedImages[i];
        if (std::strcmp(b.name, name) != 0)
            continue;
        // The image only points at the static pixels; the pixmap takes its own copy.
        const QImage image(reinterpret_cast<const uchar*>(b.pixels), b.width, b.height,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
