#include "ui/Static.h"

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QLabel>
#include <QPixmap>

#include "ui/Text.h"

namespace ui {

QImage LoadBmpFile(const std::string& path) {
    constexpr qint64 kMaxBytes = 64 << 20;
    QFile file(ToQt(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() < 26 || file.size() > kMaxBytes) return {};
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("BM")) return {};
    // Qt's reader checks the header's sizes and offsets against the data.
    return QImage::fromData(bytes, "BMP");
}

} // namespace ui

bool CStatic::LoadBitmapFile(const std::string& path) {
    auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
    if (!label) return false;
    const QImage image = ui::LoadBmpFile(path);
    label->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    return !image.isNull();
}

bool CStatic::HasBitmap() const {
    auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
    return label && !label->pixmap().isNull();
}

QWidget* CStatic::Build(const ui::ControlTemplate& c, ui::BuildContext& ctx) {
    auto* label = new QLabel(ctx.parent);
    label->setTextFormat(Qt::PlainText);
    label->setProperty("quorixText", ui::ToQt(c.text));
    if (c.kind == ui::ControlKind::Picture) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (c.Has("icon")) {
            // The program's icon, or the desktop's when it has none.
            QIcon icon = QApplication::windowIcon();
            if (icon.isNull()) icon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
            label->setPixmap(icon.pixmap(32, 32));
        }
        if (c.Has("sunken") || c.Has("border")) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return label;
    }
    const bool noPrefix = c.Has("noprefix");
    label->setProperty("quorixNoPrefix", noPrefix);
    label->setText(noPrefix ? ui::ToQt(c.text) : ui::StripMnemonic(ui::ToQt(c.text)));
    Qt::Alignment align = c.Has("center") ? Qt::AlignHCenter : c.Has("right") ? Qt::AlignRight : Qt::AlignLeft;
    label->setAlignment(align | (c.Has("vcenter") ? Qt::AlignVCenter : Qt::AlignTop));
    label->setWordWrap(!c.Has("nowrap"));
    if (c.Has("sunken") || c.Has("border")) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}
