// Toasts: each kind, grounded and floating.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/snackbars/flushbar_view.h"

namespace velmora::gallery {
namespace {

// Builds the toasts as plain widgets placed straight in the sheet, so they stay in view for the
// picture. The grounded group comes first, then the floating one, and both take their messages
// from the context's samples.
const bool registered = add(QStringLiteral("toasts"), [](const Context& c) -> QWidget* {
    const SampleTexts& s = c.samples;
    auto* sheet = new Sheet(c.parent);
    // The first toast names no type and so shows the default of the options; the other three set
    // theirs.
    sheet->section(QStringLiteral("FlushbarView · grounded"),
                   column({new FlushbarView({.message = s.toastSuccess}),
                           new FlushbarView({.message = s.toastError, .type = FlushBarType::error}),
                           new FlushbarView({.message = s.toastWarning, .type = FlushBarType::warning}),
                           new FlushbarView({.message = s.toastInfo, .type = FlushBarType::info})},
                          0));
    // Here success is named outright, and the type none appears with the info message.
    sheet->section(QStringLiteral("FlushbarView · floating"),
                   column({new FlushbarView({.message = s.toastSuccess, .type = FlushBarType::success,
                                             .style = FlushbarStyle::floating}),
                           new FlushbarView({.message = s.toastInfo, .type = FlushBarType::none,
                                             .style = FlushbarStyle::floating})}));
    return sheet;
});

} // namespace
} // namespace velmora::gallery
