#include "widgets/picture_file.h"

#include "reports/report.h"
#include "widgets/prompter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>

namespace widgets {

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(widgets::PictureFile)
};

} // namespace

QString askForPicture(QWidget* parent, const QString& title) {
    QString every = Tr::tr("Toutes les images (*.bmp *.png *.jpg *.jpeg)");
    const QString filters = QStringList{every, Tr::tr("Fichier image bmp (*.bmp)"),
                                        Tr::tr("Image PNG ou JPEG (*.png *.jpg *.jpeg)")}
                                .join(QStringLiteral(";;"));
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
    if (QImage::fromData(bytes).isNull()) {
        prompter().warning(parent, QString(), Tr::tr("Ce fichier n'est pas une image : %1").arg(name));
        return {};
    }
    return bytes;
}

} // namespace widgets
