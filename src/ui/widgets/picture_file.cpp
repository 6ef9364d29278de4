/*
 * Handles pictures kept as bytes: choosing a file, reading and checking it, fitting it to a box,
 * and redrawing an icon at a set size. readPicture tells the user each refusal through the current
 * Prompter and then returns empty bytes. thumbnail decodes from a memory buffer so that the reader
 * can scale while decoding.
 */
#include "widgets/picture_file.h"

#include "reports/report.h"
#include "widgets/prompter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace widgets {

namespace {

// Gives these free functions tr() under the widgets::PictureFile context.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(widgets::PictureFile)
};

} // namespace

QString askForPicture(QWidget* parent, const QString& title) {
    QString every = Tr::tr("Toutes les images (*.bmp *.png *.jpg *.jpeg)");
    const QString filters = QStringList{every, Tr::tr("Fichier image bmp (*.bmp)"),
                                        Tr::tr("Image PNG ou JPEG (*.png *.jpg *.jpeg)")}
                                .join(QStringLiteral(";;"));
    // `every` is passed as the selected filter, so the dialog opens showing all pictures.
    return QFileDialog::getOpenFileName(parent, title, QString(), filters, &every);
}

QByteArray readPicture(QWidget* parent, const QString& path) {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        prompter().warning(parent, QString(), Tr::tr("Le fichier %1 ne peut pas être lu.").arg(name));
        return {};
    }
    // Documents leave out larger pictures: better to say so now than to store one no page shows.
    if (file.size() > reports::limits::imageBytes) {
        prompter().warning(parent, QString(),
                           Tr::tr("L'image %1 est trop grande : %2 Mo au plus.")
                               .arg(name)
                               .arg(reports::limits::imageBytes / (1024 * 1024)));
        return {};
    }
    const QByteArray bytes = file.readAll();
    // The check decodes the bytes in full, but the bytes are kept as read and are not re-encoded.
    if (QImage::fromData(bytes).isNull()) {
        prompter().warning(parent, QString(), Tr::tr("Ce fichier n'est pas une image : %1").arg(name));
        return {};
    }
    return bytes;
}

QPixmap thumbnail(const QByteArray& bytes, const QSize& box) {
    if (bytes.isEmpty() || box.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the file, so a photo taken turned is shown upright.
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // A 4000×3000 photo in a 200×200 box is asked for at 200×150; a picture that already fits is
    // read at full size.
    if (full.isValid() && (full.width() > box.width() || full.height() > box.height()))
        reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Readers that cannot decode at a smaller size give the picture whole; a small one is enlarged to fill
    // the box.
    if (const QSize fitted = image.size().scaled(box, Qt::KeepAspectRatio); image.size() != fitted)
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(std::move(image));
}

QIcon iconAt(const QIcon& icon, const QSize& size) {
    QSize largest;
    for (const QSize& available : icon.availableSizes())
        largest = available.width() > largest.width() ? available : largest;
    if (!largest.isValid())
        largest = icon.actualSize(QSize(256, 256));
    const QPixmap drawn = icon.pixmap(largest);
    if (drawn.isNull())
        return icon;
    return QIcon(drawn.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace widgets
