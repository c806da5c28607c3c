/*
 * Picks a ready-made research answer for a question, and turns the papers of those answers into
 * ids and back. The answers are two constant lists, one for each language, and a stable hash of
 * the question gives the position in the list. A paper's id is computed from the position of its
 * answer and its own position in it, so no table of ids is kept and paperById can undo what
 * paperIdOf did. This ties the functions to the order of the lists: both must keep the same topics
 * in the same places, and an answer must be looked up in the language it came from.
 */
#include "discuss/assistant_answers.h"

#include <cstdint>

namespace velmora::standin {

namespace {

// The position of an answer is part of its papers' ids and of the choice by hash. Moving an answer
// gives its papers other ids, and adding one changes the divisor in answerFor, so questions may
// get other answers than before. An answer has room for ten papers: an eleventh in the first
// answer would get 5001 + 0 * 10 + 10 = 5011, which is the first paper of the second. Backslashes
// are doubled because the literal turns "\\(" into the "\(" that marks mathematics.
const std::vector<AssistantAnswer> kEnglish = {
    {"Sea-level rise and coastal adaptation",
     "## Coastal adaptation under sea-level rise\n\n"
     "Global mean sea level rose by about **20 cm** between 1901 and 2018, and the rate is accelerating. "
     "Flood risk is usually written as the product of hazard, exposure and vulnerability:\n\n"
     "\\[R = H \\times E \\times V\\]\n\n"
     "Three families of responses dominate the literature:\n\n"
     "1. **Protection** (dikes, sea walls, beach nourishment) lowers \\(H\\) locally but can raise exposure behind the defence.\n"
     "2. **Accommodation** (raised buildings, flood-proofing) lowers \\(V\\).\n"
     "3. **Managed retreat** lowers \\(E\\) and is the only option whose benefit grows with time.\n\n"
     "A simple cost comparison discounts expected annual damages \\(D_t\\) over a horizon \\(T\\) at rate \\(r\\):\n\n"
     "\\[C = \\sum_{t=0}^{T} \\frac{D_t}{(1+r)^t}\\]\n\n"
     "With low discount rates (\\(r \\le 2\\%\\)) retreat becomes competitive for most low-lying settlements after 2060 [1][2].",
     {"sea-level rise projections 2100", "managed retreat cost benefit", "coastal flood defence effectiveness"},
     {{"Sea level rise: causes and projections", "https://climate.example.org/sea-level-rise"},
      {"Managed retreat in practice: lessons from twelve cities", "https://www.example.edu/coastal/managed-retreat"},
      {"The economics of coastal protection", "https://research.example.net/economics-coastal-protection"}},
     {{"Managed retreat and coastal flood risk", "We compare managed retreat with hard defences across 40 coastal cities.",
       "M. Diallo, S. Chen", "2024-06-12", "Coastal Studies Review", "10.1000/csr.2024.118", "premium"},
      {"Discounting long-lived adaptation investments", "How the discount rate changes the ranking of coastal adaptation options.",
       "A. Haddad, P. Novak", "2023-02-03", "Journal of Environmental Economics", "10.1000/jee.2023.041", "standard"},
      {"Nature-based coastal defences: a review", "Mangroves, dunes and reefs as flood protection, and what they cost.",
       "F. Okoro, L. Martins", "2022-10-18", "Ocean and Coastal Management", "10.1000/ocm.2022.077", "standard"}},
     {"Which cities have tried managed retreat?", "How are flood damages estimated?", "What does a sea wall cost per kilometre?"}},
    {"Sample size for a survey",
     "## Choosing a sample size\n\n"
     "For a proportion \\(p\\) estimated with a margin of error \\(e\\) at confidence level \\(1-\\alpha\\), the classic formula is\n\n"
     "\\[n_0 = \\frac{z_{1-\\alpha/2}^2 \\, p(1-p)}{e^2}\\]\n\n"
     "With \\(p = 0.5\\) (the most cautious choice), \\(e = 0.05\\) and 95 % confidence (\\(z \\approx 1.96\\)) this gives "
     "\\(n_0 \\approx 385\\). For a finite population of size \\(N\\), correct it:\n\n"
     "\\[n = \\frac{n_0}{1 + \\frac{n_0 - 1}{N}}\\]\n\n"
     "- For \\(N = 2\\,000\\) students, \\(n \\approx 323\\).\n"
     "- Plan for non-response: with an expected response rate of 60 %, invite \\(323 / 0.6 \\approx 539\\) people.\n\n"
     "| Population \\(N\\) | Sample \\(n\\) | Invitations at 60 % |\n"
     "|---|---|---|\n"
     "| 500 | 218 | 364 |\n"
     "| 2 000 | 323 | 539 |\n"
     "| 20 000 | 377 | 629 |\n\n"
     "A worked example is in the [survey planning guide](https://stats.example.org/sample-size), and the curve of "
     "\\(n\\) against \\(N\\) looks like this:\n\n"
     "![Sample size against population size](https://stats.example.org/figures/sample-size-curve.png)\n\n"
     "Report the formula, the assumptions and the achieved response rate in your methods section [1].",
     {"sample size formula proportion", "finite population correction", "survey response rates students"},
     {{"Sample size calculation for surveys", "https://stats.example.org/sample-size"},
      {"Finite population correction explained", "https://www.example.edu/methods/fpc"},
      {"Response rates in online student surveys", "https://research.example.net/response-rates"}},
     {{"Response rates in web surveys of university students", "A meta-analysis of 112 web surveys of students.",
       "L. Moreau, K. Osei", "2022-09-20", "Survey Methodology", "10.1000/sm.2022.207", "premium"}},
     {"How do I handle non-response bias?", "What sample size do I need for a regression?", "Should I stratify my sample?"}},
    {"Writing a literature review",
     "## Structuring a literature review\n\n"
     "A good review is organised by **themes**, not by author. A reliable workflow:\n\n"
     "1. Define the question and the inclusion criteria (years, languages, study designs).\n"
     "2. Search at least two databases and record every query.\n"
     "3. Screen titles and abstracts, then full texts; keep counts for a flow diagram.\n"
     "4. Extract the same fields from each study into one table.\n"
     "5. Synthesize: agreements, contradictions and gaps.\n\n"
     "If you pool effect sizes \\(d_i\\) with variances \\(v_i\\), the fixed-effect estimate is the inverse-variance weighted mean\n\n"
     "\\[\\bar d = \\frac{\\sum_i d_i / v_i}{\\sum_i 1 / v_i}\\]\n\n"
     "End with the gap your own study fills [1][2].",
     {"literature review structure thematic", "systematic search strategy databases", "inverse variance meta-analysis"},
     {{"How to write a literature review", "https://writing.example.edu/literature-review"},
      {"Systematic searching: a practical guide", "https://library.example.org/systematic-search"},
      {"Meta-analysis basics", "https://stats.example.org/meta-analysis"}},
     {{"Thematic synthesis in systematic reviews", "Methods for synthesising qualitative research by theme.",
       "J. Thomas, A. Harden", "2021-05-14", "Research Synthesis Methods", "10.1000/rsm.2021.033", "premium"},
      {"Reporting search strategies", "An audit of search reporting in 300 reviews.", "R. Silva, H. Kim", "2020-11-02",
       "Journal of Information Science", "10.1000/jis.2020.512", "standard"},
      {"Finding research gaps in review articles", "A framework for turning a review's open questions into a study.",
       "C. Müller, T. Adeyemi", "2023-04-07", "Higher Education Research", "10.1000/her.2023.019", "standard"}},
     {"How many sources should a review cite?", "What is a PRISMA flow diagram?", "How do I find the research gap?"}},
};

// The topics stand in the same order as in kEnglish, so a question gets the same topic in both
// languages and a paper id means the matching paper. Each French answer has one paper where the
// English ones have three, one and three, so id 5002 is found in English only. Both lists are
// built during the program's static initialization, so another file's global initializer can't
// count on them being filled.
const std::vector<AssistantAnswer> kFrench = {
    {"Élévation du niveau de la mer",
     "## S'adapter à l'élévation du niveau de la mer\n\n"
     "Le niveau moyen des mers a monté d'environ **20 cm** entre 1901 et 2018, et la hausse s'accélère. "
     "Le risque d'inondation s'écrit souvent comme le produit de l'aléa, de l'exposition et de la vulnérabilité :\n\n"
     "\\[R = H \\times E \\times V\\]\n\n"
     "1. **La protection** (digues, rechargement des plages) réduit \\(H\\) localement.\n"
     "2. **L'adaptation du bâti** réduit \\(V\\).\n"
     "3. **Le repli stratégique** réduit \\(E\\) et son bénéfice croît avec le temps.\n\n"
     "Avec un taux d'actualisation faible (\\(r \\le 2\\,\\%\\)), le repli devient compétitif pour la plupart des zones basses après 2060 [1][2].",
     {"projections élévation niveau de la mer 2100", "repli stratégique coût bénéfice", "efficacité des digues"},
     {{"Élévation du niveau de la mer : causes et projections", "https://climat.example.org/niveau-mer"},
      {"Le repli stratégique en pratique", "https://www.example.fr/littoral/repli-strategique"},
      {"Économie de la protection côtière", "https://recherche.example.net/economie-protection"}},
     {{"Repli stratégique et risque de submersion", "Comparaison du repli stratégique et des digues dans 40 villes côtières.",
       "M. Diallo, S. Chen", "2024-06-12", "Revue des études littorales", "10.1000/rel.2024.118", "premium"}},
     {"Quelles villes ont tenté un repli stratégique ?", "Comment estime-t-on les dommages ?", "Combien coûte une digue ?"}},
    {"Taille d'échantillon",
     "## Choisir la taille de l'échantillon\n\n"
     "Pour estimer une proportion \\(p\\) avec une marge d'erreur \\(e\\) au niveau de confiance \\(1-\\alpha\\) :\n\n"
     "\\[n_0 = \\frac{z_{1-\\alpha/2}^2 \\, p(1-p)}{e^2}\\]\n\n"
     "Avec \\(p = 0,5\\), \\(e = 0,05\\) et 95 % de confiance, on obtient \\(n_0 \\approx 385\\). Pour une population finie de taille \\(N\\) :\n\n"
     "\\[n = \\frac{n_0}{1 + \\frac{n_0 - 1}{N}}\\]\n\n"
     "- Pour \\(N = 2\\,000\\) étudiants, \\(n \\approx 323\\).\n"
     "- Avec un taux de réponse attendu de 60 %, invitez environ 539 personnes [1].",
     {"formule taille échantillon proportion", "correction population finie", "taux de réponse enquêtes étudiants"},
     {{"Calculer la taille d'un échantillon", "https://stats.example.org/taille-echantillon"},
      {"La correction pour population finie", "https://www.example.fr/methodes/population-finie"}},
     {{"Taux de réponse des enquêtes en ligne", "Méta-analyse de 112 enquêtes auprès d'étudiants.", "L. Moreau, K. Osei",
       "2022-09-20", "Méthodologie d'enquête", "10.1000/me.2022.207", "premium"}},
     {"Comment traiter la non-réponse ?", "Faut-il stratifier mon échantillon ?"}},
    {"Revue de littérature",
     "## Structurer une revue de littérature\n\n"
     "Une bonne revue s'organise par **thèmes**, pas par auteur :\n\n"
     "1. Définir la question et les critères d'inclusion.\n"
     "2. Interroger au moins deux bases de données et noter chaque requête.\n"
     "3. Trier les titres et résumés, puis les textes complets.\n"
     "4. Extraire les mêmes informations de chaque étude.\n"
     "5. Synthétiser : accords, contradictions et lacunes.\n\n"
     "Pour combiner des tailles d'effet \\(d_i\\) de variances \\(v_i\\) :\n\n"
     "\\[\\bar d = \\frac{\\sum_i d_i / v_i}{\\sum_i 1 / v_i}\\]\n\n"
     "Terminez par la lacune que votre étude comble [1].",
     {"structure revue de littérature thématique", "stratégie de recherche bibliographique", "méta-analyse variance inverse"},
     {{"Rédiger une revue de littérature", "https://redaction.example.fr/revue-litterature"},
      {"Recherche bibliographique systématique", "https://bibliotheque.example.org/recherche-systematique"}},
     {{"La synthèse thématique", "Méthodes de synthèse de la recherche qualitative par thème.", "J. Thomas, A. Harden",
       "2021-05-14", "Méthodes de synthèse", "10.1000/ms.2021.033", "premium"}},
     {"Combien de sources faut-il citer ?", "Qu'est-ce qu'un diagramme PRISMA ?"}},
};

// FNV-1a: stable across runs and machines, unlike the hash of a standard container.
std::uint64_t stableHash(const std::string& text)
{
    // The starting value and the multiplier below are the published 64-bit FNV constants. Changing
    // either one changes which answer each question gets, and with it what a test can predict. An
    // empty text skips the loop and returns this value.
    std::uint64_t hash = 14695981039346656037ull;
    // Reading the bytes as unsigned matters for accented letters: where char is signed, a UTF-8
    // byte above 127 would be widened to a negative number, flip the high bits too and give
    // another hash on that platform.
    for (const unsigned char c : text) {
        // In the 1a variant the byte is mixed in before the multiplication, which then spreads it
        // over the higher bits. Swapping the two steps gives different hashes.
        hash ^= c;
        // The product is meant to overflow. Unsigned arithmetic wraps modulo 2^64 by the rules of
        // the language, so the result is the same on each machine.
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

// Looks at the first two letters only, so "fr", "fr_FR" and "fr-CA" all give the French list. The
// comparison is case-sensitive: "FR" gets English, as does an empty text. The returned reference
// is to a constant that lives as long as the program, which lets answerFor hand out references
// into it and paperIdOf work with addresses.
const std::vector<AssistantAnswer>& assistantAnswers(const std::string& lang)
{
    return lang.starts_with("fr") ? kFrench : kEnglish;
}

const AssistantAnswer& answerFor(const std::string& question, const std::string& lang)
{
    const auto& answers = assistantAnswers(lang);
    // The remainder keeps the position inside the list, which must not be empty, since a remainder
    // by zero is undefined. With three answers, an empty question hashes to the starting value
    // 14695981039346656037, whose remainder by 3 is 2, so it gets the third answer. The text is
    // hashed as it stands: another capital or a trailing space can lead to another answer.
    return answers[stableHash(question) % answers.size()];
}

std::int64_t paperIdOf(const AssistantAnswer& answer, std::size_t paper, const std::string& lang)
{
    const auto& answers = assistantAnswers(lang);
    // The position comes from the distance between two addresses, so `answer` must be the very
    // element that answerFor or assistantAnswers returned for the same language. A copy, or an
    // element of the other language's list, makes the subtraction undefined.
    const auto index = static_cast<std::int64_t>(&answer - answers.data());
    // Each answer owns a block of ten ids. The third paper of the third answer gets 5001 + 2 * 10
    // + 2 = 5023.
    return kFirstPaperId + index * kPapersPerAnswer + static_cast<std::int64_t>(paper);
}

std::optional<FoundPaper> paperById(std::int64_t id, const std::string& lang)
{
    const auto& answers = assistantAnswers(lang);
    const std::int64_t offset = id - kFirstPaperId;
    // Ids below 5001 are turned away while the offset is still signed; cast to an unsigned type, a
    // negative offset would become a huge position.
    if (offset < 0) {
        return std::nullopt;
    }
    // Division gives the answer and the remainder the paper, the reverse of paperIdOf: for 5023
    // the offset is 22, so the answer is 2 and the paper 2.
    const auto answer = static_cast<std::size_t>(offset / kPapersPerAnswer);
    const auto paper = static_cast<std::size_t>(offset % kPapersPerAnswer);
    // Most ids of a block belong to no paper, so both positions are checked, the answer first
    // because the second test indexes with it. Id 5004 is offset 3, a fourth paper that the first
    // answer doesn't have; 5031 is offset 30, a fourth answer that doesn't exist. Both give none.
    if (answer >= answers.size() || paper >= answers[answer].papers.size()) {
        return std::nullopt;
    }
    // The paper and the topic are copied into the result, so the caller may keep or change them
    // without touching the lists.
    return FoundPaper{answers[answer].papers[paper], answers[answer].topic};
}

} // namespace velmora::standin
