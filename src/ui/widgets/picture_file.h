#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

namespace widgets {

// Asks for a picture file: every kind of picture is offered at first (a phone's photos are JPEG), bitmaps
// alone too. Empty when the user chooses none.
QString askForPicture(QWidget* parent, const QString& title);

// The bytes of a picture file, kept as they are; empty when the file cannot be read, is too large to print
// or is no picture, after telling the user why.
QByteArray readPicture(QWidget* parent, const QString& path);

// A stored picture drawn to fit `box` (enlarged or reduced), its proportions kept; null when the bytes are no
// picture. A camera's JPEG is decoded straight at that size, a fraction of the time its full size takes.
QPixmap thumbnail(const QByteArray& bytes, const QSize& box);

// The icon drawn at `size` whatever sizes it comes in: the style's icons exist at 16 pixels for some and 64
// for others, and a button never enlarges an icon by itself, so that side by side they would differ.
QIcon iconAt(const QIcon& icon, const QSize& size);

} // namespace widgets
