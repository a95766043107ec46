#pragma once

#include <QIcon>
#include <QtGlobal>

// One picture of an icon, drawn at build time (premultiplied ARGB, rows top to bottom).
struct BakedImage {
    const char* name;
    int width;
    int height;
    const quint32* pixels;
};

extern const BakedImage kBakedImages[];
extern const int kBakedImageCount;

// The icon of that name with all its sizes; a null icon for an unknown name.
QIcon bakedIcon(const char* name);
