#pragma once

#include <QStringList>
#include <QWidget>

class QVBoxLayout;

#include <optional>

namespace velmora {

class VLabel;

// The page a route shows until its feature builds the real one: it names its path, the page it
// stands for and the arguments it was given. It also stands for a location no route has, and for a
// route opened with arguments it cannot read.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    enum class Problem { notFound, notShown };

    PlaceholderPage(const QString& path, const QString& pageName, const QStringList& arguments = {},
                    QWidget* parent = nullptr);
    PlaceholderPage(const QString& path, Problem problem, QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    // Why this page stands in for the route's, when it does.
    std::optional<Problem> problem() const { return problem_; }

    // Shows a view the route was given (an editor to host) under the texts; the page takes it.
    void host(QWidget* view);

protected:
    void changeEvent(QEvent* event) override;
    // The problem's words come from the window's table, known once the page is in it.
    void showEvent(QShowEvent* event) override;

private:
    void build(const QString& subtitle, const QStringList& details);
    void retranslate();

    QString path_;
    std::optional<Problem> problem_;
    VLabel* subtitle_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};

} // namespace velmora
