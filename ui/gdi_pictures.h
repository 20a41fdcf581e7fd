#pragma once
// The Qt pictures behind CBitmap and CResourceIcon, private to the class
// library.

#include "ui/gdi.h"

#include <QImage>

struct CBitmap::Picture {
    QImage image;
};

struct CResourceIcon::Picture {
    QImage image;
};
