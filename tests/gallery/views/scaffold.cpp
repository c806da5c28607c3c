// The page scaffold and the presenters, each in a small window of its own (a narrow one, below the
// 800-pixel breakpoint, and a wide one) pictured as a person sees it.

#include "fixed_text.h"
#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/builders/v_dialog_builder.h"
#include "core/common/layout/v_layout.h"
#include "core/common/modals/adaptive_sheet.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/v_alert_dialog.h"
#include "core/common/modals/v_full_screen_modal.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/theme/theme_controller.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace velmora::gallery {
namespace {

// Draws the page scaffold and its presenters as still pictures, because each needs a window of its
// own size to open over. The function pictured builds such a window off screen, opens a presenter
// in it if asked, stops what moves, grabs the result and returns it in a label. The two registered
// views differ in what they open: the first uses the drawer and the leave confirmation of VLayout
// itself, the second lays dialogs, sheets and toasts over a common sample page. The two sizes fall
// on either side of the layout breakpoint.
constexpr QSize kNarrow(400, 460);
// Only 16 above the breakpoint of 800; a narrower value would soon turn the wide pictures into
// narrow ones.
constexpr QSize kWide(816, 420);

// A page of the application in a window of `size`, opened up by `present` (a presenter over it),
// pictured once everything has settled.
QWidget* pictured(const Context& c, QSize size, const std::function<QWidget*(const Context&)>& page,
                  const std::function<void(QWidget* window)>& present = {})
{
    // The window lives on the stack and takes its page and other children with it on return. The
    // pixmap is all that survives, so no widget from in here may be kept by a caller.
    QWidget window;
    // Lets show() run the real polishing and layout without a window appearing on the screen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    // A window without a parent inherits nothing from the gallery, so theme, texts and locale are
    // set again from the context, and before the page is built, so that its widgets never start
    // without them.
    new ThemeController(&window, c.brightness);
    const QString language = c.texts.localeName();
    AppLocalizations::provide(&window, lookupAppLocalizations(language));
    window.setLocale(QLocale(language));
    window.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(page(c));
    // Sized before it is shown, so the first layout already happens on the intended side of the
    // breakpoint.
    window.resize(size);
    window.show();
    // Delivers the pending layout and show events, so a presenter opens over a page that has its
    // final geometry.
    QCoreApplication::processEvents();
    if (present) {
        present(&window);
    }
    // Read after the presenter has run, so that the overlays it has just opened are in the list
    // and are not grabbed halfway through an animation.
    for (PresenterOverlay* overlay : PresenterOverlay::openOver(&window)) {
        overlay->settle();
    }
    for (VLoader* loader : window.findChildren<VLoader*>()) {
        // Paused first, so that time no longer moves it, then set to a fixed point: a cycle of
        // 1000 ms stands at 400. Otherwise the loader would look different in each run.
        loader->cycle().pause();
        loader->cycle().setCurrentTime(int(loader->cycle().duration() * 0.4));
    }
    // A second pass, for the layout and updates that settling and pausing have queued, before the
    // window is drawn.
    QCoreApplication::processEvents();
    auto* picture = new QLabel;
    // The pixmap is in device pixels: at a ratio of 2 a window of 400 by 460 gives 800 by 920,
    // which the label below turns back into 400 by 460.
    const QPixmap shot = window.grab();
    picture->setPixmap(shot);
    // The window's own size: a page that needs more than it was given shows so.
    picture->setFixedSize(shot.deviceIndependentSize().toSize());
    return picture;
}

// With trailing set, the page gets a letter in its bar and an end drawer; openEndDrawer has
// something to open only on such a page. The result is a VLayout, which the presenters look up by
// type in the window.
QWidget* samplePage(const Context& c, bool trailing)
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 16, 0, 16);
    column->addWidget(new VInfoCard(c.samples.tip));
    column->addStretch(1);
    VLayoutOptions options{.title = test::fixedText(c.samples.noContentTitle)};
    if (trailing) {
        options.trailing = new VLabel(QStringLiteral("A"), textTheme().titleLarge, ThemeColor(&ColorScheme::primary));
        // The side navigation comes with its own feature: here its place.
        options.endDrawer = [c] {
            // The lambda holds a copy of the context, so it can run after samplePage has returned.
            auto* place = new VLabel(c.samples.viewAll, textTheme().titleMedium);
            place->setAlignment(Qt::AlignCenter);
            return place;
        };
    }
    options.actions = {new VIconButton(QStringLiteral("search"), 24, ThemeColor(&ColorScheme::onSurface), c.samples.searchHint)};
    // The options are moved into the layout and must not be read after this.
    return new VLayout(body, std::move(options));
}

// Makes a new widget without a parent at each call. Every presenter needs its own, since a widget
// has one parent and goes when the window of its picture goes.
QWidget* dialogContent(const Context& c)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* title = new VLabel(c.samples.noContentTitle, textTheme().titleLarge);
    column->addWidget(title);
    auto* text = new VLabel(c.samples.noContentSubtitle, textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant));
    // Without wrapping, the subtitle would ask for its full length on one line and push the dialog
    // wider.
    text->setWordWrap(true);
    column->addWidget(text);
    column->addWidget(new VElevatedButton(c.samples.continueLabel, [] {}));
    // Takes up the height left over in a tall presenter, so the texts and the button stay together
    // at the top.
    column->addStretch(1);
    return content;
}

const bool scaffold = add(QStringLiteral("page_scaffold"), [](const Context& c) -> QWidget* {
    auto* sheet = new Sheet(c.parent);
    // The second picture finds the VLayout once the window is shown and opens its drawer, so the
    // page function must return one and must ask for the trailing variant.
    sheet->section(QStringLiteral("VLayout · narrow, with its end drawer open"),
                   row({pictured(c, kNarrow, [](const Context& c) { return samplePage(c, true); }),
                        pictured(c, kNarrow, [](const Context& c) { return samplePage(c, true); },
                                 [](QWidget* window) { window->findChild<VLayout*>()->openEndDrawer(); })}));
    sheet->section(QStringLiteral("VLayout · wide"),
                   pictured(c, kWide, [](const Context& c) { return samplePage(c, false); }));
    sheet->section(QStringLiteral("Leave confirmation · narrow, wide"),
                   column({pictured(c, kNarrow,
                                    [](const Context& c) {
                                        // With canPop false, back() asks for confirmation instead
                                        // of leaving; the body stays empty because the question is
                                        // what matters here.
                                        return new VLayout(new QWidget, {.title = test::fixedText(c.samples.noContentTitle), .canPop = false});
                                    },
                                    [](QWidget* window) { window->findChild<VLayout*>()->back(); }),
                           pictured(c, QSize(816, 520),
                                    [](const Context& c) {
                                        // The same page in a window as wide as kWide but 100
                                        // higher, which leaves more room around the question.
                                        return new VLayout(new QWidget, {.title = test::fixedText(c.samples.noContentTitle), .canPop = false});
                                    },
                                    [](QWidget* window) { window->findChild<VLayout*>()->back(); })}));
    return sheet;
});

const bool presenters = add(QStringLiteral("presenters"), [](const Context& c) -> QWidget* {
    auto* sheet = new Sheet(c.parent);
    // Shared by all the pictures below, without a drawer, so that they differ by their presenter
    // alone.
    const auto page = [](const Context& c) { return samplePage(c, false); };
    sheet->section(QStringLiteral("vShowAlertDialog · wide"),
                   pictured(c, kWide, page, [c](QWidget* window) {
                       // Nobody answers the dialog, so the result is just held in a named local
                       // and dropped; the dialog is still open when the window is grabbed. The
                       // other presenters below do the same.
                       [[maybe_unused]] auto shown = vShowAlertDialog(dialogContent(c), window);
                   }));
    sheet->section(QStringLiteral("showAdaptiveBottomSheet · wide (a dialog), narrow (a sheet)"),
                   column({pictured(c, kWide, page,
                                    [c](QWidget* window) {
                                        // The same call as in the narrow pictures: the width of
                                        // the window decides between a dialog at 816 and a sheet
                                        // at 400.
                                        [[maybe_unused]] auto shown =
                                            vShowModalBottomSheet(dialogContent(c), window, {.padding = {24, 24, 24, 24}});
                                    }),
                           row({pictured(c, kNarrow, page,
                                         [c](QWidget* window) {
                                             [[maybe_unused]] auto shown = vShowModalBottomSheet(
                                                 dialogContent(c), window, {.padding = {24, 24, 24, 24}});
                                         }),
                                pictured(c, kNarrow, page, [c](QWidget* window) {
                                    // Differs from the sheet beside it by heightFactor alone, so
                                    // the pair shows its effect.
                                    [[maybe_unused]] auto shown = vShowModalBottomSheet(
                                        dialogContent(c), window, {.heightFactor = 0.65, .padding = {24, 24, 24, 24}});
                                })})}));
    sheet->section(QStringLiteral("vLoadingDialog · vFullScreenModal with its page frame"),
                   row({pictured(c, kNarrow, page, [c](QWidget* window) { vLoadingDialog(window, c.samples.loaderMessage); }),
                        pictured(c, kNarrow, page, [c](QWidget* window) {
                            [[maybe_unused]] auto shown = vFullScreenModal(window, dialogContent(c), {.addlayout = true});
                        })}));
    sheet->section(QStringLiteral("vFlushbar · stacked at the top, floating at the bottom"),
                   pictured(c, kWide, page, [c](QWidget* window) {
                       // Must precede the first toast: with no slide, each is in place as soon as
                       // it is added and cannot be grabbed on its way in.
                       ToastStack::of(window)->setSlideDuration(std::chrono::milliseconds(0));
                       vFlushbar(window, c.samples.toastSuccess, {.type = FlushBarType::success});
                       vFlushbar(window, c.samples.toastError, {.type = FlushBarType::error});
                       // The first two keep the default position and stack there; this one is sent
                       // to the bottom.
                       vFlushbar(window, c.samples.toastInfo,
                                 {.type = FlushBarType::info, .flushbarPosition = FlushbarPosition::bottom,
                                  .flushbarStyle = FlushbarStyle::floating});
                   }));
    return sheet;
});

} // namespace
} // namespace velmora::gallery
