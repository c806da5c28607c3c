#pragma once

#include <QWidget>

#include <memory>

namespace velmora {

class AppInternetConnectionCubit;

// The frame of a page without app bar: the child padded by `verticalPadding` above and below and
// `horizontalPadding` at the sides (design units), inside the connectivity-aware frame.
class VBlankLayout : public QWidget {
    Q_OBJECT
public:
    // `connectivity`: the frame's notices (VLayoutOptions::connectivity).
    VBlankLayout(QWidget* child, qreal verticalPadding, qreal horizontalPadding,
                 std::shared_ptr<AppInternetConnectionCubit> connectivity, QWidget* parent = nullptr);

private:
    void applyPadding();

    QWidget* padded_;
    qreal verticalPadding_;
    qreal horizontalPadding_;
};

} // namespace velmora
