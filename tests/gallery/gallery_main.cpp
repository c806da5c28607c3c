// Renders every view of the gallery in the light and dark themes, in English and French, in windows
// 900 and 1400 logical pixels wide, to <out>/<view>_<theme>_<language>_<width>.png; with --pages,
// the whole-page shots instead (page_shots.h). It fails when a text or a button is cut short, when a
// screen reader would meet a control unnamed or mis-roled or a dialog untitled, or when
// the application logs a warning while the views are made (an unknown icon, a picture that cannot be
// read), or when the views need a wider window, or when a text stands out too little from what is
// behind it or one screen sets its texts in two families.

#include "accessibility_check.h"
#include "gallery.h"
#include "page_shots.h"
#include "text_checks.h"
#include "window_providers.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/v_fullscreen_loader.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_skeleton.h"
#include "core/theme/theme_controller.h"
#include "dependency_injection/service_locator.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <optional>

namespace velmora::gallery {

namespace {

constexpr int kWidths[] = {900, 1400};
constexpr int kMinimumHeight = 720;
constexpr int kPagePadding = 32;
// More nested layouts than any page has: layouts still asking after this many passes never settle.
constexpr int kMaxLayoutPasses = 50;
// Spinners are frozen at this point of their cycle, where they show most of their ring.
constexpr qreal kFrozenAt = 0.4;

QStringList problems;

void recordWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool ours = context.category && QByteArray(context.category).startsWith("velmora");
    if (type != QtDebugMsg && type != QtInfoMsg && ours) {
        problems << QStringLiteral("warning: %1").arg(message);
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

// What a screen reader would meet wrongly in the window (test::accessibilityProblems).
void findInaccessible(QWidget& root, const QString& shot)
{
    for (const QString& problem : test::accessibilityProblems(&root)) {
        problems << QStringLiteral("%1: %2").arg(shot, problem);
    }
}

// Texts and buttons narrower than they need to be show only part of themselves.
void findCutShort(const QWidget& root, const QString& shot)
{
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (label->isVisible() && !label->wordWrap() && label->width() + 1 < label->sizeHint().width()) {
            problems << QStringLiteral("%1: the text \"%2\" is cut short").arg(shot, label->text());
        }
    }
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->width() + 1 < button->minimumSizeHint().width()) {
            problems << QStringLiteral("%1: the button \"%2\" is cut short").arg(shot, button->text());
        }
    }
}

void freeze(QVariantAnimation& cycle)
{
    if (cycle.state() == QAbstractAnimation::Running) {
        cycle.pause();
    }
    cycle.setCurrentTime(int(cycle.duration() * kFrozenAt));
}

void freezeAnimations(QWidget& root)
{
    for (VLoader* loader : root.findChildren<VLoader*>()) {
        freeze(loader->cycle());
    }
    for (VFullscreenLoader* loader : root.findChildren<VFullscreenLoader*>()) {
        freeze(loader->cycle());
    }
    for (VSkeleton* skeleton : root.findChildren<VSkeleton*>()) {
        freeze(skeleton->cycle());
    }
}

bool render(const QString& name, const Builder& build, Brightness brightness, const QString& language, int width,
            const QDir& out)
{
    QWidget window;
    window.setAutoFillBackground(true);
    new ThemeController(&window, brightness);
    const std::shared_ptr<const AppLocalizations> texts = lookupAppLocalizations(language);
    AppLocalizations::provide(&window, texts);
    window.setLocale(QLocale(language));
    window.resize(width, kMinimumHeight);

    auto* page = new QVBoxLayout(&window);
    page->setContentsMargins(kPagePadding, kPagePadding, kPagePadding, kPagePadding);
    std::vector<std::function<void()>> whenShown;
    page->addWidget(build({&window, *texts, SampleTexts::of(language), brightness, whenShown}));
    page->addStretch(1);

    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        problems << QStringLiteral("%1: the window was never shown").arg(name);
        return false;
    }
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    const int height = std::max(kMinimumHeight, page->totalHeightForWidth(width));
    window.resize(width, height);
    QCoreApplication::processEvents();
    for (const auto& step : whenShown) {
        step();
    }
    freezeAnimations(window);
    QCoreApplication::processEvents();

    const QString shot = QStringLiteral("%1_%2_%3_%4")
                             .arg(name, brightness == Brightness::dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                  language)
                             .arg(width);
    findCutShort(window, shot);
    findInaccessible(window, shot);
    if (window.width() != width) {
        problems << QStringLiteral("%1: the views need %2 pixels, more than the window's width").arg(shot).arg(window.width());
    }
    const QImage image = window.grab().toImage();
    problems << lowContrastTexts(window, image, shot) << mixedFamilies(window, shot);
    if (image.isNull() || !image.save(out.filePath(shot + QStringLiteral(".png")))) {
        problems << QStringLiteral("%1: the picture could not be written").arg(shot);
        return false;
    }
    return true;
}

// A changed size hint (a label given a longer text) reaches the layouts around it one level per pass
// of posted events: the button's box, then the app bar, then the page. Passes are run until no layout
// asks again, so a picture and its checks see the geometry a person sees a moment later.
bool settleLayouts()
{
    class LayoutRequests : public QObject {
    public:
        int seen = 0;

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            seen += event->type() == QEvent::LayoutRequest ? 1 : 0;
            return false;
        }
    } requests;
    QCoreApplication::instance()->installEventFilter(&requests);
    for (int pass = 0; pass < kMaxLayoutPasses; ++pass) {
        requests.seen = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (requests.seen == 0) {
            return true;
        }
    }
    return false;
}

// The shot of a page in a window of `size`: the page made and driven by the shot, its presenters
// settled and its spinners frozen.
bool renderPage(const QString& group, const QString& name, const PageShot& shot, Brightness brightness,
                const QString& language, QSize size, const QDir& out)
{
    const QString picture = QStringLiteral("%1_%2_%3_%4x%5")
                                .arg(name, brightness == Brightness::dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                     language)
                                .arg(size.width())
                                .arg(size.height());
    // Kept until the window and its page are gone.
    std::shared_ptr<void> keep;
    std::optional<test::WindowProviders> providers;
    QWidget window;
    window.setAutoFillBackground(true);
    new ThemeController(&window, brightness);
    AppLocalizations::provide(&window, lookupAppLocalizations(language));
    window.setLocale(QLocale(language));
    // The theme, language and notification choices the settings read and change, as the root view gives them.
    providers.emplace(window, brightness, language);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    window.resize(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        problems << QStringLiteral("%1/%2: the window was never shown").arg(group, picture);
        return false;
    }
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    // Toasts appear at once, so a picture holds one fully in place, through the application's presenter.
    ToastStack::of(&window)->setSlideDuration(std::chrono::milliseconds(0));
    if (!sl().isRegistered<ToastPresenter>()) {
        sl().registerSingleton<ToastPresenter>(std::make_shared<OverlayToastPresenter>());
    }
    try {
        keep = shot.stage(window);
    } catch (const std::exception& e) {
        problems << QStringLiteral("%1/%2: %3").arg(group, picture, QString::fromUtf8(e.what()));
        return false;
    }
    QCoreApplication::processEvents();
    for (PresenterOverlay* overlay : PresenterOverlay::openOver(&window)) {
        overlay->settle();
    }
    freezeAnimations(window);
    QCoreApplication::processEvents();
    if (!settleLayouts()) {
        problems << QStringLiteral("%1/%2: the layouts never settle").arg(group, picture);
    }

    findCutShort(window, group + QLatin1Char('/') + picture);
    findInaccessible(window, group + QLatin1Char('/') + picture);
    if (window.size() != size) {
        problems << QStringLiteral("%1/%2: the page needs %3x%4 pixels")
                        .arg(group, picture)
                        .arg(window.width())
                        .arg(window.height());
    }
    const QImage image = window.grab().toImage();
    problems << lowContrastTexts(window, image, group + QLatin1Char('/') + picture)
             << mixedFamilies(window, group + QLatin1Char('/') + picture);
    if (!out.mkpath(group) || image.isNull() || !image.save(out.filePath(group + QLatin1Char('/') + picture + QStringLiteral(".png")))) {
        problems << QStringLiteral("%1/%2: the picture could not be written").arg(group, picture);
        return false;
    }
    return true;
}

// A window's flows end with it: what its router completed as it went (a push awaiting its result)
// resumes through the event loop, which the next window's wait would run, and nothing after the last.
void endFlowsOfClosedWindow()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A part of the run: every count-th view or shot, from the index-th on, so parts can run at once.
struct Shard {
    int index = 0;
    int count = 1;

    // Whether the position-th view or shot (counting every one, chosen or not) is in this part.
    bool holds(int position) const { return position % count == index; }
};

std::optional<Shard> parseShard(const QString& text)
{
    if (text.isEmpty()) {
        return Shard{};
    }
    const QStringList parts = text.split(QLatin1Char('/'));
    bool indexRead = false;
    bool countRead = false;
    const int index = parts.size() == 2 ? parts[0].toInt(&indexRead) : 0;
    const int count = parts.size() == 2 ? parts[1].toInt(&countRead) : 0;
    if (!indexRead || !countRead || count < 1 || index < 0 || index >= count) {
        return std::nullopt;
    }
    return Shard{index, count};
}

int renderViews(const QString& only, Shard shard, const QDir& out)
{
    int rendered = 0;
    int position = 0;
    for (const auto& [name, build] : views()) {
        if ((!only.isEmpty() && only != name) || !shard.holds(position++)) {
            continue;
        }
        for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
            for (const QString& language : {QStringLiteral("en"), QStringLiteral("fr")}) {
                const std::vector<int>& asked = widthsOf(name);
                for (const int width : asked.empty() ? std::vector<int>(std::begin(kWidths), std::end(kWidths)) : asked) {
                    rendered += render(name, build, brightness, language, width, out) ? 1 : 0;
                    endFlowsOfClosedWindow();
                }
            }
        }
    }
    return rendered;
}

int renderPages(const QString& only, Shard shard, const QDir& out)
{
    int rendered = 0;
    int position = 0;
    for (const auto& [group, shots] : pageShots()) {
        for (const auto& [name, shot] : shots) {
            if ((!only.isEmpty() && only != group && only != group + QLatin1Char('/') + name)
                || !shard.holds(position++)) {
                continue;
            }
            for (const Brightness brightness : shot.themes) {
                for (const QString& language : {QStringLiteral("en"), QStringLiteral("fr")}) {
                    for (const QSize size : shot.sizes) {
                        rendered += renderPage(group, name, shot, brightness, language, size, out) ? 1 : 0;
                        endFlowsOfClosedWindow();
                    }
                }
            }
        }
    }
    return rendered;
}

} // namespace

} // namespace velmora::gallery

int main(int argc, char** argv)
{
    using namespace velmora;
    using namespace velmora::gallery;
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    qInstallMessageHandler(recordWarnings);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder of the pictures."),
                                       QStringLiteral("folder"));
    const QCommandLineOption onlyOption(
        QStringLiteral("only"), QStringLiteral("Render only this view (with --pages: this group, or group/shot)."),
        QStringLiteral("view"));
    const QCommandLineOption pagesOption(QStringLiteral("pages"), QStringLiteral("Render the whole-page shots."));
    parser.addOption(outOption);
    parser.addOption(onlyOption);
    const QCommandLineOption shardOption(
        QStringLiteral("shard"), QStringLiteral("Render only part i of n (every n-th view or shot from the i-th, i from 0)."),
        QStringLiteral("i/n"));
    parser.addOption(pagesOption);
    parser.addOption(shardOption);
    parser.process(application);
    const std::optional<Shard> shard = parseShard(parser.value(shardOption));
    if (!shard) {
        std::fprintf(stderr, "velmora_gallery: --shard takes i/n with 0 <= i < n\n");
        return 2;
    }
    if (!parser.isSet(outOption)) {
        std::fprintf(stderr, "velmora_gallery: --out is required\n");
        return 2;
    }
    QDir out(parser.value(outOption));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "velmora_gallery: cannot make %s\n", qPrintable(out.path()));
        return 2;
    }

    const int rendered = parser.isSet(pagesOption) ? renderPages(parser.value(onlyOption), *shard, out)
                                                   : renderViews(parser.value(onlyOption), *shard, out);
    for (const QString& problem : problems) {
        std::fprintf(stderr, "velmora_gallery: %s\n", qPrintable(problem));
    }
    std::printf("velmora_gallery: %d pictures in %s\n", rendered, qPrintable(out.absolutePath()));
    return problems.isEmpty() && rendered > 0 ? 0 : 1;
}
