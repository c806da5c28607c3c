#pragma once

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace velmora {

class LibraryImages;

// A record's picture from its stored bytes (LibraryImages), covering the widget: `height` fixed or the
// layout's, `width` fixed or the whole width the layout gives; rounded by `radius`. Absent, empty or
// undecodable bytes show the placeholder.
class LibraryImage final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<int> height;
        std::optional<int> width;
        qreal radius = 0;
        // Only the two left corners rounded (a picture along a card's left edge).
        bool leftCornersOnly = false;
    };

    // `record` names the record and its version (LibraryImages::picture).
    LibraryImage(LibraryImages& images, QString record, std::optional<QByteArray> bytes, Options options,
                 QWidget* parent = nullptr);

    // Another record's picture, in a view handed from record to record.
    void setPicture(QString record, std::optional<QByteArray> bytes);
    // Another box: fixed sizes or the layout's, corners.
    void setShape(Options options);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<LibraryImages> images_;
    QString record_;
    std::optional<QByteArray> bytes_;
    Options options_;
};

} // namespace velmora
