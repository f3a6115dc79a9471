#pragma once
// Static texts and pictures. A picture shows a BMP file read from disk.
#include <QImage>
#include <string>

#include "ui/ControlFactory.h"

class CStatic : public CWnd {
  public:
    // Shows the bitmap file; a file that is missing or not a sound BMP
    // leaves the picture empty and returns false.
    bool LoadBitmapFile(const std::string& path);
    bool HasBitmap() const;
    static QWidget* Build(const ui::ControlTemplate& control, ui::BuildContext& context);
};

namespace ui {
// Reads a Windows bitmap file; a null image when it is not one or is damaged.
QImage LoadBmpFile(const std::string& path);
} // namespace ui
