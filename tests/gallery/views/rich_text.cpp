// The rich text views: an assistant's answer with formulas, a person's HTML message, a cut text.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/widgets/v_html_widget.h"
#include "core/common/widgets/v_markdown.h"
#include "core/common/widgets/v_truncate_text.h"
#include "l10n/app_localizations.h"

namespace velmora::gallery {
namespace {

// Feeds fixed samples to the widgets that show Markdown, HTML and shortened text, so that their
// rendering can be compared from one picture to the next. A set of samples exists in English and
// in French; samplesOf picks one by locale name, and the view passes its fields to the widgets,
// varying their options. The abstract goes through two widgets, once cut by lines and once by
// length.
struct RichSamples {
    // Markdown with TeX between \( \) and \[ \], and numbered references such as [1].
    QString answer;
    // Covers inline and displayed formulas, a bare aligned block without \[ \], matrices and
    // cases, then two formulas that cannot be read.
    QString formulas;
    // HTML with a list and a link, and also an onclick, a hidden paragraph and a script element,
    // so the picture shows what becomes of them.
    QString message;
    // Plain text with bare https and http addresses and no anchors, which is what wrapLinks needs
    // to have something to do.
    QString references;
    // One HTML paragraph that must stay longer than two lines and than 300 characters, or neither
    // way of cutting it shows.
    QString abstract;
};

// Both sets are static, built at the first call and kept until the program ends, so the returned
// reference stays valid however long a widget keeps it.
const RichSamples& samplesOf(const QString& language)
{
    // Raw literals keep the TeX backslashes and line breaks as written; a closing parenthesis
    // directly followed by a double quote would end them early. The figures agree with the
    // formula: at 80 % power and a two-sided 0.05, (1.96 + 0.84)² is 7.84, and 2 × 7.84 / 0.5²
    // gives 62.7, rounded up to 63. Halving d would ask for four times as many.
    static const RichSamples english{
        .answer = QStringLiteral(R"(## Sample size for a two-group comparison

The study compares **two teaching methods** across *three schools*; a difference counts when p < 0.05 and n > 30 [1].

1. Choose the effect size \(d = \frac{\mu_1 - \mu_2}{\sigma}\), here `**d = 0.5**`.
2. Fix the power at 80 % and the two-sided level at \(\alpha = 0.05\).
3. Compute the size of each group:

\[ n = \frac{2\,(z_{1-\alpha/2} + z_{1-\beta})^2}{d^2} \approx 63 \]

| Effect | d | n per group |
| Small | 0.2 | 393 |
| Medium | 0.5 | 63 |

> Cohen's conventions are rough guides, not rules [2].

[x] Effect size chosen
[ ] Pilot study planned

See [the power analysis guide](https://example.org/power) for details.)"),
        .formulas = QStringLiteral(R"(The posterior follows from Bayes' rule \(P(\theta \mid x) = \frac{P(x \mid \theta)\,P(\theta)}{P(x)}\), and the normal density is

\[ f(x) = \frac{1}{\sigma\sqrt{2\pi}} \exp\left( -\frac{(x-\mu)^2}{2\sigma^2} \right) \]

\begin{aligned} \sum_{i=1}^{n} i &= \frac{n(n+1)}{2} \\ \int_0^\infty e^{-x^2}\,dx &= \frac{\sqrt{\pi}}{2} \end{aligned}

\[ A = \begin{pmatrix} 1 & 0 \\ 0 & \lambda \end{pmatrix}, \quad |x| = \begin{cases} x & x \ge 0 \\ -x & x < 0 \end{cases} \]

A formula the layout cannot read stays visible: \(\frac{a}{b\) and an unknown command \(\unknowncmd{x} + 1\).)"),
        .message = QStringLiteral(
            "<p>Hi Amara, I read your <b>second chapter</b> and left a few notes:</p>"
            "<ul><li>the <i>sampling frame</i> needs one more sentence;</li><li>table 3 has no units;</li>"
            "<li>see <a href=\"https://example.org/apa\">the APA guide</a> for the references.</li></ul>"
            "<p onclick=\"steal()\" style=\"display:none\">Thanks!</p><script>alert(1)</script>"),
        .references = QStringLiteral("Smith, J. (2021). Teaching methods compared. https://doi.org/10.1000/xyz123. "
                                     "Also online at http://example.org/paper."),
        .abstract = QStringLiteral(
            "<p>We compare two teaching methods for introductory statistics across three schools, with "
            "<b>412 students</b> followed over one academic year. Students taught with worked examples scored "
            "higher on the final examination than those taught with lectures alone (d = 0.48, p &lt; 0.01), and "
            "the difference held after adjusting for prior achievement. We discuss what this means for course "
            "design and where the evidence is still thin.</p>"),
    };
    // Follows the English set block by block with the same formulas, so a construct added to one
    // belongs in the other too. Decimals take a comma in the prose and the table (0,5) but keep
    // the point inside the formulas and in p < 0.05. The fields are named in the order the struct
    // declares them, as C++20 demands, and one left out would be an empty string.
    static const RichSamples french{
        .answer = QStringLiteral(R"(## Taille d'échantillon pour comparer deux groupes

L'étude compare **deux méthodes d'enseignement** dans *trois écoles* ; une différence compte quand p < 0.05 et n > 30 [1].

1. Choisir la taille d'effet \(d = \frac{\mu_1 - \mu_2}{\sigma}\), ici `**d = 0,5**`.
2. Fixer la puissance à 80 % et le seuil bilatéral à \(\alpha = 0.05\).
3. Calculer la taille de chaque groupe :

\[ n = \frac{2\,(z_{1-\alpha/2} + z_{1-\beta})^2}{d^2} \approx 63 \]

| Effet | d | n par groupe |
| Petit | 0,2 | 393 |
| Moyen | 0,5 | 63 |

> Les conventions de Cohen sont des repères, pas des règles [2].

[x] Taille d'effet choisie
[ ] Étude pilote prévue

Voir [le guide d'analyse de puissance](https://example.org/power) pour les détails.)"),
        .formulas = QStringLiteral(R"(La loi a posteriori découle de la règle de Bayes \(P(\theta \mid x) = \frac{P(x \mid \theta)\,P(\theta)}{P(x)}\), et la densité normale s'écrit

\[ f(x) = \frac{1}{\sigma\sqrt{2\pi}} \exp\left( -\frac{(x-\mu)^2}{2\sigma^2} \right) \]

\begin{aligned} \sum_{i=1}^{n} i &= \frac{n(n+1)}{2} \\ \int_0^\infty e^{-x^2}\,dx &= \frac{\sqrt{\pi}}{2} \end{aligned}

\[ A = \begin{pmatrix} 1 & 0 \\ 0 & \lambda \end{pmatrix}, \quad |x| = \begin{cases} x & x \ge 0 \\ -x & x < 0 \end{cases} \]

Une formule illisible reste visible : \(\frac{a}{b\) et une commande inconnue \(\unknowncmd{x} + 1\).)"),
        .message = QStringLiteral(
            "<p>Bonjour Amara, j'ai lu votre <b>deuxième chapitre</b> et laissé quelques remarques :</p>"
            "<ul><li>la <i>base de sondage</i> demande une phrase de plus ;</li><li>le tableau 3 n'a pas "
            "d'unités ;</li><li>voir <a href=\"https://example.org/apa\">le guide APA</a> pour les références.</li></ul>"
            "<p onclick=\"steal()\" style=\"display:none\">Merci !</p><script>alert(1)</script>"),
        .references = QStringLiteral("Smith, J. (2021). Méthodes d'enseignement comparées. https://doi.org/10.1000/xyz123. "
                                     "Aussi en ligne sur http://example.org/paper."),
        .abstract = QStringLiteral(
            "<p>Nous comparons deux méthodes d'enseignement de la statistique dans trois écoles, avec "
            "<b>412 élèves</b> suivis pendant une année. Les élèves formés par des exemples résolus ont obtenu de "
            "meilleurs résultats à l'examen final que ceux formés par des cours magistraux seuls (d = 0,48, "
            "p &lt; 0,01), et l'écart tient après ajustement sur les acquis antérieurs. Nous discutons de ce que "
            "cela implique pour la conception des cours.</p>"),
    };
    // Any name but exactly "fr" falls back to English, so there is always a sample to show.
    return language == u"fr" ? french : english;
}

const bool registered = add(QStringLiteral("rich_text"), [](const Context& c) -> QWidget* {
    const RichSamples& s = samplesOf(c.texts.localeName());
    auto* sheet = new Sheet(c.parent);
    sheet->section(QStringLiteral("VMarkdown · answer"), new VMarkdown(s.answer, std::nullopt, sheet));
    sheet->section(QStringLiteral("VMarkdown · formulas"), new VMarkdown(s.formulas, std::nullopt, sheet));
    // The same widget under three sets of options: the defaults for real markup, wrapLinks for
    // addresses in plain text, and a limit of two lines for a paragraph that needs more.
    sheet->section(QStringLiteral("VHtmlWidget · message, references with wrapLinks, maxLines 2"),
                   column({
                       new VHtmlWidget(s.message, {}, sheet),
                       new VHtmlWidget(s.references, {.wrapLinks = true}, sheet),
                       new VHtmlWidget(s.abstract, {.maxLines = 2}, sheet),
                   }));
    // The abstract passes 300 characters in both languages even without its tags, so the text is
    // really cut and the Read More has a reason to appear.
    sheet->section(QStringLiteral("VTruncateText · 300 with Read More"), new VTruncateText(s.abstract, 300, true, nullptr, sheet));
    return sheet;
});

} // namespace
} // namespace velmora::gallery
