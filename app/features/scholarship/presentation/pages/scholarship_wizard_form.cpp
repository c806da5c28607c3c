/*
 * Holds the wizard's rules apart from its widgets: the starting answers, how an edit enters the
 * form, and when a step is complete. The page writes through setField and then asks isStepValid,
 * which relies on gpaProblem for the grade. The grade stays text throughout and is parsed only to
 * check it.
 */
#include "features/scholarship/presentation/pages/scholarship_wizard_form.h"

#include <QLocale>
#include <QRegularExpression>

namespace velmora::scholarship_wizard {

ScholarshipSubscriptionForm initialForm()
{
    // Level and type start filled in, so step 2 is valid from the outset; the other steps need an
    // answer.
    return {.gpa = std::nullopt,
            .englishProficiency = std::nullopt,
            .notes = QString(),
            .studyLevel = QStringLiteral("undergraduate"),
            .countryIds = {},
            .scholarshipType = QStringLiteral("fully-funded")};
}

void setField(ScholarshipSubscriptionForm& form, ScholarshipField field, const ScholarshipValue& value)
{
    if (field == ScholarshipField::countryIds) {
        // Country ids are the one field held as a vector. std::get throws if the value's kind
        // doesn't match the field.
        form.countryIds = std::get<std::vector<qint64>>(value);
        return;
    }
    const std::optional<QString>& text = std::get<std::optional<QString>>(value);
    switch (field) {
    case ScholarshipField::gpa:
        form.gpa = text;
        break;
    case ScholarshipField::englishProficiency:
        form.englishProficiency = text;
        break;
    case ScholarshipField::notes:
        // Notes can't be absent in the form, so a missing value becomes an empty string, which
        // step 1 rejects.
        form.notes = text.value_or(QString());
        break;
    case ScholarshipField::studyLevel:
        form.studyLevel = text;
        break;
    case ScholarshipField::scholarshipType:
        form.scholarshipType = text;
        break;
    case ScholarshipField::countryIds:
        break;
    }
}

QString keptGpaInput(const QString& typed)
{
    static const QRegularExpression leading(QStringLiteral("^\\d*\\.?\\d*"));
    QString text = typed;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    // Keeps the longest numeric start, then cuts it to kGpaMaxLength: "3,8x" becomes "3.8x" and
    // then "3.8". Input with no such start gives an empty string.
    return leading.match(text).captured(0).left(kGpaMaxLength);
}

bool readsAsNumber(const QString& text)
{
    bool ok = false;
    QLocale::c().toDouble(text, &ok);
    return ok;
}

std::optional<GpaProblem> gpaProblem(const std::optional<QString>& gpa)
{
    if (!gpa || gpa->isEmpty()) {
        return GpaProblem::empty;
    }
    bool ok = false;
    // The C locale reads a decimal point whatever the system language. A lone "." passes
    // keptGpaInput but ends up as notNumber.
    const double value = QLocale::c().toDouble(*gpa, &ok);
    if (!ok) {
        return GpaProblem::notNumber;
    }
    // Both ends count as valid: 0 and kGpaMax itself pass.
    if (value < 0.0 || value > kGpaMax) {
        return GpaProblem::outOfRange;
    }
    return std::nullopt;
}

bool isStepValid(const ScholarshipSubscriptionForm& form, int step)
{
    switch (step) {
    case 0:
        return !gpaProblem(form.gpa) && form.englishProficiency.has_value();
    case 1:
        return !form.notes.isEmpty();
    case 2:
        return form.studyLevel.has_value() && form.scholarshipType.has_value();
    case 3:
        return !form.countryIds.empty();
    default:
        // The submission step has no answers to check.
        return true;
    }
}

} // namespace velmora::scholarship_wizard
