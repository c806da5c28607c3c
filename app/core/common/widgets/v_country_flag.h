#pragma once

#include <QPixmap>
#include <QSizeF>
#include <QWidget>

namespace velmora {

// A country's flag by its two-letter code (any case), drawn to cover `size` with rounded corners and
// a hairline edge so a white flag still reads on a white surface. A code without a flag (empty,
// unknown, or not two letters) shows a globe instead.
class VCountryFlag : public QWidget {
    Q_OBJECT
public:
    explicit VCountryFlag(const QString& code, QSizeF size = {24, 18}, qreal radius = 3, QWidget* parent = nullptr);

    void setCode(const QString& code);
    // The code as given, trimmed and in lower case.
    const QString& code() const { return code_; }
    // Whether a flag is drawn (false: the globe).
    bool hasFlag() const { return !resource_.isEmpty(); }

    // The resource holding the flag of `code`; empty when there is none. Only two ASCII letters can
    // name one, so no other text ever reaches a resource path.
    static QString flagResource(const QString& code);

    // The flag drawing of `resource` covering `pixels` at its own proportions, what overflows cut
    // evenly on both sides (for views that paint flags themselves, such as list rows).
    static QPixmap renderFlag(const QString& resource, QSize pixels);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString code_;
    QString resource_;
    QSizeF size_;
    qreal radius_;
    // The flag rendered at the last drawn size and pixel ratio.
    QPixmap rendered_;
};

} // namespace velmora
