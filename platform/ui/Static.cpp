/*
 * Checks a BMP file's headers against its length before Qt decodes it, and shows the result in
 * labels built from dialog templates. LoadBmpFile reads the file with a size cap and rejects it
 * unless HeadersFitTheFile passes, then hands the bytes to QImage. CStatic::LoadBitmapFile puts
 * that image, or an empty pixmap, on the label behind the control. Build makes a plain-text QLabel
 * for both picture and text controls, choosing icon, alignment, wrap and frame from the template's
 * flags.
 */
#include "ui/Static.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QStyle>

#include "core/TextFile.h"
#include "ui/Text.h"
#include "ui/WidgetProperties.h"

namespace ui {

namespace {
// Reads a little-endian value at a byte offset; callers keep at+3 inside b, which the 54-byte
// minimum size ensures for every offset used below.
quint32 Le32(const QByteArray& b, int at) {
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}
quint16 Le16(const QByteArray& b, int at) {
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

// The headers agree with the file: the pixels of an uncompressed bitmap lie
// wholly inside it, and a compressed one starts inside it.
bool HeadersFitTheFile(const QByteArray& b) {
    constexpr int kFileHeader = 14, kInfoHeader = 40;
    if (b.size() < kFileHeader + kInfoHeader || !b.startsWith("BM"))
        return false;
    const qint64 offset = Le32(b, 10);
    const qint64 width = static_cast<qint32>(Le32(b, 18));
    // A negative height counts by its size, so both row orders are bounded alike.
    const qint64 height = std::abs(static_cast<qint64>(static_cast<qint32>(Le32(b, 22))));
    const int bits = Le16(b, 28);
    const quint32 compression = Le32(b, 30);
    if (Le32(b, 14) < kInfoHeader || width <= 0 || height == 0 || width > 32768 || height > 32768)
        return false;
    if (offset < kFileHeader + kInfoHeader || offset >= b.size())
        return false;
    if (compression != 0 && compression != 3)
        return true; // run-length data: the reader bounds it
    // Rows are padded to whole 32-bit words: width 10 at 24 bits gives (240 + 31) / 32 * 4 = 32
    // bytes, so 5 rows at offset 54 need a file of at least 214 bytes.
    const qint64 stride = (width * bits + 31) / 32 * 4;
    return bits > 0 && offset + stride * height <= b.size();
}
} // namespace

QImage LoadBmpFile(const std::string& path) {
    constexpr std::size_t kMaxBytes = 64 << 20;
    // Read through the regular-file reader: a FIFO or device at the name never blocks.
    const auto file = textfile::ReadAll(path, kMaxBytes, platform::AtLink::Follow);
    if (!file)
        return {};
    const QByteArray bytes(file->data(), qsizetype(file->size()));
    if (!HeadersFitTheFile(bytes))
        return {};
    return QImage::fromData(bytes, "BMP");
}

} // namespace ui

bool CStatic::LoadBitmapFile(const std::string& path) {
    auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
    if (!label)
        return false;
    const QImage image = ui::LoadBmpFile(path);
    // A failed load clears any earlier picture rather than leaving it shown.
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
    label->setProperty(ui::property::kText, ui::ToQt(c.text));
    if (c.kind == ui::ControlKind::Picture) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (c.Has("icon")) {
            // The program's icon, or the desktop's when it has none.
            QIcon icon = QApplication::windowIcon();
            if (icon.isNull())
                icon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
            label->setPixmap(icon.pixmap(32, 32));
        }
        if (c.Has("sunken") || c.Has("border"))
            label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        return label;
    }
    const bool noPrefix = c.Has("noprefix");
    label->setProperty(ui::property::kNoPrefix, noPrefix);
    // The raw text stays in the kText property; only the shown text loses its mnemonic marks,
    // unless noprefix is set.
    label->setText(noPrefix ? ui::ToQt(c.text) : ui::StripMnemonic(ui::ToQt(c.text)));
    Qt::Alignment align = c.Has("center")  ? Qt::AlignHCenter
                          : c.Has("right") ? Qt::AlignRight
                                           : Qt::AlignLeft;
    label->setAlignment(align | (c.Has("vcenter") ? Qt::AlignVCenter : Qt::AlignTop));
    label->setWordWrap(!c.Has("nowrap"));
    if (c.Has("sunken") || c.Has("border"))
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    return label;
}
