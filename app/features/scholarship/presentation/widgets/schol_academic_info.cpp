/*
 * Shows the academic step of the wizard: the GPA field, a yes or no question about an English
 * test, and the list of tests, which appears only after a yes. Edits flow out through onChanged_,
 * while showValues() brings stored answers in. The question and the list together form one stored
 * answer, mirrored in english_: a test's name, kNone for no test, or nothing while it is still
 * open.
 */
#include "features/scholarship/presentation/widgets/schol_academic_info.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/theme/tokens.h"
#include "features/scholarship/l10n/scholarship_texts.h"
#include "features/scholarship/presentation/widgets/radio_choices.h"
#include "features/scholarship/presentation/widgets/step_heading.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace velmora {

namespace {

// These two only tell the rows apart inside this widget; what is stored is kNone or the name of a
// test.
const QString kYes = QStringLiteral("yes");
const QString kNo = QStringLiteral("no");
const QStringList kTests = {QStringLiteral("IELTS"), QStringLiteral("TOEFL"), QStringLiteral("PTE"), QStringLiteral("Other")};
constexpr int kGapAfterHeading = 10;
constexpr int kGapBeforeEnglish = 14;

// No message means that the GPA is accepted. The texts are passed in at each call, so the message
// is in the language of that moment.
std::optional<QString> gpaMessage(const AppLocalizations& texts, const std::optional<QString>& text)
{
    const auto problem = scholarship_wizard::gpaProblem(text);
    if (!problem) {
        return std::nullopt;
    }
    const ScholarshipTexts& t = texts.scholarship();
    switch (*problem) {
    case scholarship_wizard::GpaProblem::empty:
        return t.scholarshipGpaEmpty();
    case scholarship_wizard::GpaProblem::notNumber:
        return t.scholarshipGpaNotNumber();
    case scholarship_wizard::GpaProblem::outOfRange:
        return t.scholarshipGpaOutOfRange();
    }
    return std::nullopt;
}

} // namespace

const QString ScholAcademicInfo::kNone = QStringLiteral("None");

ScholAcademicInfo::ScholAcademicInfo(ScholarshipFieldChanged onChanged, QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const StepHeading heading = addStepHeading(column, this);
    column->addSpacing(kGapAfterHeading);

    VLabel* gpaPrompt = addPrompt(column, this);
    gpa_ = new VTextFormField({.inputFormatters = {[](const QString&, const QString& next) {
                                   return scholarship_wizard::keptGpaInput(next);
                               }},
                               .keyboardType = VKeyboardType::decimal,
                               .onChanged = [this](const QString& text) { gpaEdited(text); },
                               .validator = gpaMessage,
                               .onFieldSubmitted = [](const QString&) {},
                               .maxLines = 1},
                              this);
    gpa_->setObjectName(QStringLiteral("gpa"));
    column->addWidget(gpa_);
    column->addSpacing(kGapBeforeEnglish);

    VLabel* englishPrompt = addPrompt(column, this);
    answer_ = new RadioChoices({kYes, kNo}, [this](const QString& value) { answerChosen(value); }, this);
    column->addWidget(answer_);

    // The prompt and the choices share one box, so that they appear and vanish together, along
    // with the gap above them.
    testsBox_ = new QWidget(this);
    auto* tests = new QVBoxLayout(testsBox_);
    tests->setContentsMargins(0, qRound(tokens::spaceSm), 0, 0);
    tests->setSpacing(0);
    VLabel* specify = addPrompt(tests, testsBox_);
    tests_ = new RadioChoices({kTests.begin(), kTests.end()}, [this](const QString& test) { storeEnglish(test); }, testsBox_);
    // The names of the tests serve as both values and labels and are not translated, so they are
    // set once, outside the callback below.
    tests_->setLabels(kTests);
    tests->addWidget(tests_);
    testsBox_->hide();
    column->addWidget(testsBox_);
    column->addStretch(1);

    keepTranslated(this, [this, heading, gpaPrompt, englishPrompt, specify](const AppLocalizations& texts) {
        const ScholarshipTexts& t = texts.scholarship();
        heading.title->setText(t.scholarshipAcademicTitle());
        heading.text->setText(t.scholarshipAcademicText());
        gpaPrompt->setText(t.scholarshipGpaPrompt());
        gpa_->setLabel(t.scholarshipGpaLabel());
        gpa_->setHint(t.scholarshipGpaHint());
        englishPrompt->setText(t.scholarshipEnglishPrompt());
        answer_->setLabels({t.scholarshipYes(), t.scholarshipNo()});
        specify->setText(t.scholarshipSpecify());
        // Validates again so that a message on display changes language too. Before the first edit
        // it is skipped, or an untouched field would greet the person with an error.
        if (gpaEdited_) {
            gpa_->validate();
        }
    });
}

void ScholAcademicInfo::showValues(const std::optional<QString>& gpa, const std::optional<QString>& englishProficiency)
{
    gpa_->setText(gpa.value_or(QString()));
    // Set directly and not through storeEnglish(), which would report the wizard's own answer back
    // to it.
    english_ = englishProficiency;
    const bool none = englishProficiency == kNone;
    const bool tookTest = englishProficiency && !none;
    // Three cases: kNone marks no, a name such as "IELTS" marks yes and its row in the list, and
    // no answer leaves both questions unmarked with the list hidden. A stored name outside the
    // list marks yes but no test.
    answer_->setSelected(none ? std::optional(kNo) : tookTest ? std::optional(kYes) : std::nullopt);
    tests_->setSelected(tookTest ? englishProficiency : std::nullopt);
    testsBox_->setVisible(tookTest);
}

void ScholAcademicInfo::gpaEdited(const QString& text)
{
    // Set before validating and never cleared, so later language changes keep the message up to
    // date.
    gpaEdited_ = true;
    gpa_->validate();
    // A lone point is on its way to a number, not one: the stored GPA stays as it was.
    if (!text.isEmpty() && !scholarship_wizard::readsAsNumber(text)) {
        return;
    }
    // Emptied text is passed on as an empty string, not as a missing answer. Only readability is
    // checked before this, so a number out of range is handed over as well, while the field shows
    // its message.
    onChanged_(ScholarshipField::gpa, std::optional<QString>(text));
}

void ScholAcademicInfo::answerChosen(const QString& value)
{
    // Yes alone is no complete answer, so it stores no test. If a test is already chosen, pressing
    // yes again leaves it as it is.
    const bool yes = value == kYes;
    testsBox_->setVisible(yes);
    if (!yes) {
        // Clears the mark in the hidden list, so a later yes starts with no test chosen and agrees
        // with the stored answer.
        tests_->setSelected(std::nullopt);
        storeEnglish(kNone);
    } else if (english_ == kNone) {
        // "None" would say no test was taken: the step waits for the test instead.
        storeEnglish(std::nullopt);
    }
}

void ScholAcademicInfo::storeEnglish(const std::optional<QString>& value)
{
    // Updated before the report, so that if the callback leads to showValues(), the value set
    // there is the one that stays.
    english_ = value;
    onChanged_(ScholarshipField::englishProficiency, value);
}

} // namespace velmora
