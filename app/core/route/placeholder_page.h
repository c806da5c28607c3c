#pragma once

#include <QStringList>
#include <QWidget>

class QVBoxLayout;

#include <memory>
#include <optional>

namespace velmora {

class AppInternetConnectionCubit;
class VLayout;

// The page a route shows until its feature builds the real one: a calm "coming soon" view in the
// page scaffold, whose app bar offers Back when the page can be popped. It also stands for a location
// no route has, and for a route opened with arguments it cannot read, saying so.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    enum class Problem { notFound, notShown };

    // `pageName` and `arguments` say which page it stands for and what it was given; they are kept
    // for the tests and never shown. `connectivity`: the scaffold's notices (VLayoutOptions).
    PlaceholderPage(const QString& path, const QString& pageName, const QStringList& arguments,
                    std::shared_ptr<AppInternetConnectionCubit> connectivity, QWidget* parent = nullptr);
    PlaceholderPage(const QString& path, Problem problem, std::shared_ptr<AppInternetConnectionCubit> connectivity,
                    QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    const QString& pageName() const { return pageName_; }
    const QStringList& arguments() const { return arguments_; }
    // Why this page stands in for the route's, when it does.
    std::optional<Problem> problem() const { return problem_; }
    VLayout* scaffold() const { return scaffold_; }

    // Shows a view the route was given (an editor to host) under the texts; the page takes it.
    void host(QWidget* view);

private:
    void build(std::shared_ptr<AppInternetConnectionCubit> connectivity);

    QString path_;
    QString pageName_;
    QStringList arguments_;
    std::optional<Problem> problem_;
    QVBoxLayout* body_ = nullptr;
    VLayout* scaffold_ = nullptr;
};

} // namespace velmora
