/*
 * Fills the record store with the learning and reference material: courses with their slides,
 * document templates, and institutes with writing guidelines. seedLibrary runs the three parts in
 * turn, and none of them uses records made by another. Within a part, tags or categories are
 * created first and kept in local maps by English name, so that the content rows can refer to them
 * by that name. The catalogue is only read, for country ids and for dates counted back in days, so
 * its countries must be filled beforehand.
 */
#include "records/demo/demo_catalogue.h"
#include "records/demo/demo_files.h"
#include "records/record_store.h"

namespace velmora::standin::demo {

namespace {

// One entry in a course, either a real lesson or a heading that groups the lessons after it. Both
// kinds share one list because their order in it decides which lesson belongs to which heading.
struct Slide {
    Json name;
    const char* category; // "video", "document", "article", "quiz"; nullptr for a section heading
    // Added up into the course's total_time, so 0.25 means a quarter of an hour. Headings use 0.0
    // and leave the total alone.
    double hours;
    bool preview;
};

// Everything needed to create a course and its slides. The text pointers are not owned: they point
// at string literals, which live as long as the program, so a Course can be copied and returned
// freely.
struct Course {
    Json name;
    Json summary;
    const char* topic; // the course's subject, in the long description
    // English tag names. Each one must match a row of the tag table in seedCourses, or the lookup
    // in seedCourse throws.
    std::vector<const char*> tags;
    double stars;
    int views;
    QColor colour;
    std::vector<Slide> slides;
};

Slide section(const char* english, const char* french)
{
    // The null category is what marks the entry as a heading; seedCourse tests for it and nothing
    // else.
    return {translatedText(english, french), nullptr, 0.0, true};
}

// Builds a slide's page address from the course's record id and the slide's place in the course,
// so course 12 and position 3 give a path ending in 12/3. Moving a slide within its course
// therefore changes its address.
std::string slideUrl(RecordId course, int position)
{
    return "https://learn.velmora.example/courses/" + std::to_string(course) + "/" + std::to_string(position);
}

// Stores one course, then its slides in list order. The course must come first because each slide
// holds its id in channel_id. The sequence places the course in the list and also sets its age, at
// three days per step.
void seedCourse(RecordStore& store, const Course& course, const std::map<std::string, RecordId>& channelTags,
                const std::vector<RecordId>& slideTags, int sequence, const Catalogue& catalogue)
{
    // Resolved before anything is stored, so an unknown tag name throws std::out_of_range without
    // leaving a course behind that has no slides.
    Json tagIds = Json::array();
    for (const char* tag : course.tags) {
        tagIds.push_back(channelTags.at(tag));
    }
    // Computed from the slides rather than typed in, so the two cannot drift apart. The research
    // methodology course gives 0.25 + 0.5 + 0.4 + 0.5 + 0.2 = 1.85 hours, its two headings adding
    // nothing.
    double totalHours = 0.0;
    for (const auto& slide : course.slides) {
        totalHours += slide.hours;
    }
    // In the long description, the leading std::string makes the plus signs join text, as two
    // literals cannot be added. These temporary strings last until the whole statement ends, so
    // the pointers from c_str() stay valid during the call to translatedText.
    const RecordId channel = store.create(
        "slide.channel",
        {{"name", course.name},
         {"sequence", sequence},
         {"description_short", course.summary},
         {"description_html", translatedText((std::string("<p>") + "A practical course on " + course.topic
                                          + ", with short videos, readings and exercises.</p>")
                                             .c_str(),
                                         (std::string("<p>") + "Un cours pratique : " + course.topic
                                          + ", avec de courtes vidéos, des lectures et des exercices.</p>")
                                             .c_str())},
         {"tag_ids", tagIds},
         {"total_views", course.views},
         {"total_time", totalHours},
         {"rating_avg_stars", course.stars},
         {"image_1920", picture(course.colour, course.colour.darker(170), 160, 90)},
         {"favorite_partner_ids", Json::array()},
         {"viewed_partner_ids", Json::array()},
         {"is_published", true},
         {"write_date", catalogue.daysAgo(sequence * 3)}});
    // Id of the latest heading, with 0 standing for none yet. This relies on the store not giving
    // out 0 as an id.
    RecordId currentSection = 0;
    int position = 0;
    for (const auto& slide : course.slides) {
        // Counts from 1 and includes headings, so the first lesson after an opening heading has
        // position 2. The tag, picture, view count and addresses below all depend on it.
        ++position;
        const bool heading = slide.category == nullptr;
        // Fields that do not apply are stored as false. A heading gets the category "document"
        // because its own is null, and the null checks before each std::string comparison are
        // needed since building a string from a null pointer is undefined. Tags rotate by position
        // over the three slide tags: position 2 takes index 2, position 3 index 0. Views use
        // whole-number division, so 1840 course views give position 2 a count of 613 + 14 = 627.
        // Positions 1, 4, 7 and so on get a picture.
        Json values = {{"name", slide.name},
                       {"channel_id", channel},
                       {"sequence", position},
                       {"description", heading ? Json(false) : translatedText("A short lesson of the course.", "Une courte leçon du cours.")},
                       {"tag_ids", heading ? Json::array() : Json::array({slideTags[position % slideTags.size()]})},
                       {"completion_time", slide.hours},
                       {"slide_category", heading ? "document" : slide.category},
                       {"category_id", currentSection == 0 ? Json(false) : Json(currentSection)},
                       {"url", heading ? Json(false) : Json(slideUrl(channel, position))},
                       {"html_content", slide.category && std::string(slide.category) == "article"
                                            ? translatedText("<h2>Key ideas</h2><p>Read, take notes, then try the exercise.</p>",
                                                         "<h2>Idées clés</h2><p>Lisez, prenez des notes, puis faites l'exercice.</p>")
                                            : Json(false)},
                       {"video_url", slide.category && std::string(slide.category) == "video"
                                         ? Json("https://media.velmora.example/videos/" + std::to_string(channel) + "-"
                                                + std::to_string(position) + ".mp4")
                                         : Json(false)},
                       {"total_views", course.views / 3 + position * 7},
                       {"image_1920", position % 3 == 1 ? Json(picture(course.colour.lighter(130), course.colour, 64, 36)) : Json(false)},
                       {"is_category", heading},
                       {"is_preview", slide.preview},
                       {"is_published", true},
                       {"write_date", catalogue.daysAgo(sequence * 3)}};
        // The values are moved because they are rebuilt for each slide and not read again here.
        const RecordId id = store.create("slide.slide", std::move(values));
        if (heading) {
            // Updated only after the heading is stored, so a heading never names itself as its
            // category. Lessons that follow pick up this id until the next heading; in a course
            // without headings category_id stays false throughout.
            currentSection = id;
        }
    }
}

// Courses of three contents each: a video, a reading and a worksheet, all open to preview.
std::vector<Course> shortCourses()
{
    // Holds only what differs from course to course. Rating, views, colour and the three slides
    // are produced in the loop, so adding a course takes one row.
    struct Row {
        const char* english;
        const char* french;
        const char* summaryEnglish;
        const char* summaryFrench;
        const char* topic;
        std::vector<const char*> tags;
    };
    // The row order matters beyond the display order, since the index of a row decides its rating,
    // views and colour. Inserting a row in the middle changes those values for all rows after it.
    const Row rows[] = {
        {"Designing Questionnaires", "Concevoir des questionnaires", "Ask questions that give usable answers.",
         "Poser des questions qui donnent des réponses exploitables.", "questionnaire design", {"Methods"}},
        {"Interviewing Participants", "Mener des entretiens", "Prepare, run and record good interviews.",
         "Préparer, conduire et enregistrer de bons entretiens.", "research interviews", {"Methods", "Beginner"}},
        {"Qualitative Coding", "Le codage qualitatif", "Turn transcripts into themes.", "Transformer des transcriptions en thèmes.",
         "qualitative coding", {"Methods", "Advanced"}},
        {"Sampling Strategies", "Stratégies d'échantillonnage", "Choose who takes part and how many.",
         "Choisir qui participe et combien.", "sampling", {"Methods", "Statistics"}},
        {"Hypothesis Testing", "Les tests d'hypothèse", "Read p-values without fear.", "Lire les valeurs p sans crainte.",
         "hypothesis testing", {"Statistics"}},
        {"Data Visualisation", "La visualisation des données", "Charts that tell the truth.", "Des graphiques qui disent vrai.",
         "data visualisation", {"Statistics", "Beginner"}},
        {"Working with Spreadsheets", "Travailler avec un tableur", "Clean and sort research data.",
         "Nettoyer et trier des données de recherche.", "spreadsheets for research", {"Statistics", "Beginner"}},
        {"Introduction to R", "Introduction à R", "Your first analyses in R.", "Vos premières analyses avec R.",
         "the R language", {"Statistics", "Advanced"}},
        {"Writing a Research Proposal", "Rédiger un projet de recherche", "Convince a committee in ten pages.",
         "Convaincre un comité en dix pages.", "research proposals", {"Writing"}},
        {"Writing the Methods Section", "Rédiger la section méthodes", "Say what you did so others can repeat it.",
         "Dire ce que vous avez fait pour qu'on puisse le refaire.", "methods sections", {"Writing", "Methods"}},
        {"Discussing Your Results", "Discuter ses résultats", "Explain what your findings mean.",
         "Expliquer ce que signifient vos résultats.", "discussion sections", {"Writing", "Advanced"}},
        {"Citing and Referencing", "Citer et référencer", "APA, Vancouver and Harvard made simple.",
         "APA, Vancouver et Harvard en toute simplicité.", "citation styles", {"Writing", "Ethics"}},
        {"Reference Managers", "Les gestionnaires de références", "Keep every source in one place.",
         "Garder toutes ses sources au même endroit.", "reference managers", {"Writing", "Beginner"}},
        {"Publishing in Journals", "Publier dans une revue", "From submission to acceptance.",
         "De la soumission à l'acceptation.", "journal publishing", {"Writing", "Advanced"}},
        {"Peer Review Explained", "L'évaluation par les pairs expliquée", "What reviewers look for.",
         "Ce que cherchent les évaluateurs.", "peer review", {"Ethics", "Writing"}},
        {"Research Data Management", "La gestion des données de recherche", "Store, share and keep your data safe.",
         "Stocker, partager et protéger vos données.", "data management", {"Ethics", "Methods"}},
        {"Ethics Committee Applications", "Les demandes au comité d'éthique", "Prepare a file that gets approved.",
         "Préparer un dossier qui sera approuvé.", "ethics applications", {"Ethics"}},
        {"Time Management for Researchers", "Gérer son temps de chercheur", "Plan a thesis week by week.",
         "Planifier une thèse semaine après semaine.", "time management", {"Beginner"}},
        {"Working with Your Supervisor", "Travailler avec son directeur", "Meetings that move your work forward.",
         "Des réunions qui font avancer votre travail.", "supervision", {"Beginner"}},
        {"Systematic Reviews", "Les revues systématiques", "Protocols, searches and PRISMA.", "Protocoles, recherches et PRISMA.",
         "systematic reviews", {"Methods", "Advanced"}},
        {"Mixed Methods Research", "La recherche à méthodes mixtes", "Combine numbers and stories.",
         "Combiner les chiffres et les récits.", "mixed methods", {"Methods"}},
        {"Preparing Your Viva", "Préparer sa soutenance", "Answer the jury with confidence.", "Répondre au jury avec assurance.",
         "thesis defences", {"Writing", "Advanced"}},
    };
    const QColor colours[] = {QColor(0x39, 0x49, 0xAB), QColor(0x00, 0x83, 0x8F), QColor(0x6D, 0x4C, 0x41),
                              QColor(0xC0, 0xCA, 0x33), QColor(0x5E, 0x35, 0xB1), QColor(0xE6, 0x4A, 0x19)};
    std::vector<Course> courses;
    int index = 0;
    for (const Row& row : rows) {
        // Varies the figures without random numbers, so each run gives the same data. Ratings
        // climb from 3.8 to 4.7 over ten rows and then start again: row index 12 gets 3.8 + 2 *
        // 0.1 = 4.0. Views grow by 37 a row, from 120 to 897 at the last index, 21. The six
        // colours repeat, so index 12 is back at the first. With no heading among the slides, each
        // course totals one hour.
        courses.push_back({translatedText(row.english, row.french),
                           translatedText(row.summaryEnglish, row.summaryFrench),
                           row.topic,
                           row.tags,
                           3.8 + (index % 10) * 0.1,
                           120 + index * 37,
                           colours[index % std::size(colours)],
                           {{translatedText("Overview", "Vue d'ensemble"), "video", 0.25, true},
                            {translatedText("Key readings", "Lectures clés"), "article", 0.5, true},
                            {translatedText("Worksheet", "Fiche d'exercices"), "document", 0.25, true}}});
        ++index;
    }
    return courses;
}

// Creates both kinds of tags, then the detailed courses, then the short ones. Tags go first
// because seedCourse needs their ids.
void seedCourses(RecordStore& store, const Catalogue& catalogue)
{
    // Keyed by English name, the same spelling that the courses use in their tag lists. Renaming a
    // tag means changing it in both places.
    std::map<std::string, RecordId> channelTags;
    const std::tuple<const char*, const char*, int> tagRows[] = {
        {"Methods", "Méthodes", 1}, {"Writing", "Rédaction", 2}, {"Statistics", "Statistiques", 3},
        {"Ethics", "Éthique", 4},   {"Beginner", "Débutant", 5}, {"Advanced", "Avancé", 6},
    };
    for (const auto& [english, french, colour] : tagRows) {
        channelTags[english] = store.create("slide.channel.tag", {{"name", translatedText(english, french)}, {"color", colour}});
    }
    // seedCourse picks from this list by position modulo its size, so it must not be empty, and
    // adding or reordering tags changes which slide gets which one.
    std::vector<RecordId> slideTags = {
        store.create("slide.tag", {{"name", translatedText("Lesson", "Leçon")}}),
        store.create("slide.tag", {{"name", translatedText("Practice", "Pratique")}}),
        store.create("slide.tag", {{"name", translatedText("Reading", "Lecture")}}),
    };

    // Courses written out in full, with a mix of headings, slide types and closed previews. Two
    // lessons, on sampling and on regression exercises, are not open to preview, and the ethics
    // and presentation courses have no headings, so both of those cases appear in the data.
    const std::vector<Course> courses = {
        {translatedText("Basics of Research Methodology", "Les bases de la méthodologie de recherche"),
         translatedText("Plan a study from question to method.", "Planifier une étude, de la question à la méthode."),
         "research methodology", {"Methods", "Beginner"}, 4.6, 1840, QColor(0x1E, 0x88, 0xE5),
         {section("Getting started", "Pour commencer"),
          {translatedText("What is research?", "Qu'est-ce que la recherche ?"), "video", 0.25, true},
          {translatedText("Choosing a research question", "Choisir une question de recherche"), "article", 0.5, true},
          section("Designing the study", "Concevoir l'étude"),
          {translatedText("Qualitative or quantitative?", "Qualitatif ou quantitatif ?"), "video", 0.4, true},
          {translatedText("Sampling explained", "L'échantillonnage expliqué"), "document", 0.5, false},
          {translatedText("Check your understanding", "Vérifiez vos acquis"), "quiz", 0.2, true}}},
        {translatedText("Academic Writing Essentials", "L'essentiel de la rédaction académique"),
         translatedText("Write clear papers that reviewers enjoy.", "Rédiger des articles clairs qui plaisent aux relecteurs."),
         "academic writing", {"Writing", "Beginner"}, 4.4, 1320, QColor(0xF5, 0x7C, 0x00),
         {section("Structure", "Structure"),
          {translatedText("The IMRaD structure", "La structure IMRaD"), "video", 0.3, true},
          {translatedText("Writing an abstract", "Rédiger un résumé"), "article", 0.4, true},
          {translatedText("Style guide", "Guide de style"), "document", 0.6, true},
          {translatedText("Quiz: structure", "Quiz : structure"), "quiz", 0.1, true}}},
        {translatedText("Statistics for Researchers", "Statistiques pour chercheurs"),
         translatedText("From descriptive statistics to regression.", "Des statistiques descriptives à la régression."),
         "statistics", {"Statistics", "Advanced"}, 4.7, 960, QColor(0x43, 0xA0, 0x47),
         {section("Describing data", "Décrire les données"),
          {translatedText("Mean, median and spread", "Moyenne, médiane et dispersion"), "video", 0.5, true},
          {translatedText("Choosing a test", "Choisir un test"), "document", 0.75, true},
          section("Modelling", "Modélisation"),
          {translatedText("Linear regression", "Régression linéaire"), "video", 1.0, true},
          {translatedText("Regression exercises", "Exercices de régression"), "article", 0.5, false}}},
        {translatedText("Research Ethics", "Éthique de la recherche"),
         translatedText("Consent, privacy and integrity in practice.", "Consentement, confidentialité et intégrité en pratique."),
         "research ethics", {"Ethics"}, 4.2, 610, QColor(0x8E, 0x24, 0xAA),
         {{translatedText("Informed consent", "Le consentement éclairé"), "video", 0.3, true},
          {translatedText("Data protection", "La protection des données"), "article", 0.4, true},
          {translatedText("Plagiarism and citation", "Plagiat et citation"), "document", 0.3, true}}},
        {translatedText("Literature Review Step by Step", "La revue de littérature pas à pas"),
         translatedText("Search, select and synthesise sources.", "Chercher, sélectionner et synthétiser les sources."),
         "literature reviews", {"Methods", "Writing"}, 4.5, 1205, QColor(0x00, 0x89, 0x7B),
         {section("Finding sources", "Trouver des sources"),
          {translatedText("Search strategies", "Stratégies de recherche"), "video", 0.35, true},
          {translatedText("Reading efficiently", "Lire efficacement"), "article", 0.3, true},
          {translatedText("Synthesis matrix", "Matrice de synthèse"), "document", 0.5, true}}},
        {translatedText("Presenting Your Research", "Présenter sa recherche"),
         translatedText("Slides and talks that make your point.", "Des diapositives et des exposés qui convainquent."),
         "research presentations", {"Writing", "Advanced"}, 4.1, 480, QColor(0xD8, 0x1B, 0x60),
         {{translatedText("Designing slides", "Concevoir ses diapositives"), "video", 0.4, true},
          {translatedText("Speaking with confidence", "Parler avec assurance"), "video", 0.3, true},
          {translatedText("Final check", "Vérification finale"), "quiz", 0.1, true}}},
    };
    // Shared by the two loops, so the numbering runs on without a gap from the first list to the
    // second.
    int sequence = 0;
    for (const auto& course : courses) {
        seedCourse(store, course, channelTags, slideTags, ++sequence, catalogue);
    }
    // Older, shorter courses after them, so the course list runs past one page of 25.
    for (const auto& course : shortCourses()) {
        // The first short course gets sequence 7 and a date 21 days back; the last gets 28 and 84
        // days. The total of 28 courses leaves little room: removing three would fit the list on a
        // single page.
        seedCourse(store, course, channelTags, slideTags, ++sequence, catalogue);
    }
}

// A template's download is a file of its own type; its preview is always a PDF.
std::string documentOfType(const std::string& type, const std::string& title)
{
    // The type strings are compared exactly, so they must be spelled as in the template table.
    if (type == "word") {
        return wordDocument(title);
    }
    if (type == "powerpoint") {
        return slidesDocument(title);
    }
    // Takes "pdf" and also any type not matched above, so a misspelled type yields a PDF instead
    // of an error.
    return pdfDocument(title);
}

void seedTemplates(RecordStore& store, const Catalogue& catalogue)
{
    // Maps the English category name to its record id. The template rows refer to categories by
    // this name, and a name without an entry makes at() throw.
    std::map<std::string, RecordId> categories;
    const std::pair<const char*, const char*> categoryRows[] = {
        {"Thesis", "Thèse"}, {"Proposal", "Projet de recherche"}, {"Article", "Article"}, {"Presentation", "Présentation"}};
    for (const auto& [english, french] : categoryRows) {
        categories[english] = store.create("research.template.category", {{"name", translatedText(english, french)}});
    }
    // Local to this function, as no other code needs it. When withDocument is false, both the
    // download and the preview are left out together.
    struct Template {
        Json name;
        const char* category;
        const char* type;
        int downloads;
        QColor colour;
        bool withDocument;
    };
    // The poster row is the one entry without files, which gives the data a template that has
    // nothing to download or preview.
    const Template templates[] = {
        {translatedText("Master's thesis", "Mémoire de master"), "Thesis", "word", 412, QColor(0x37, 0x47, 0x4F), true},
        {translatedText("Doctoral thesis", "Thèse de doctorat"), "Thesis", "word", 298, QColor(0x45, 0x5A, 0x64), true},
        {translatedText("Research proposal", "Projet de recherche"), "Proposal", "word", 350, QColor(0x28, 0x35, 0x93), true},
        {translatedText("Grant application", "Demande de financement"), "Proposal", "pdf", 120, QColor(0x15, 0x65, 0xC0), true},
        {translatedText("Journal article", "Article de revue"), "Article", "word", 515, QColor(0x00, 0x69, 0x5C), true},
        {translatedText("Conference paper", "Article de conférence"), "Article", "pdf", 205, QColor(0x2E, 0x7D, 0x32), true},
        {translatedText("Thesis defence slides", "Diapositives de soutenance"), "Presentation", "powerpoint", 330,
         QColor(0xBF, 0x36, 0x0C), true},
        {translatedText("Poster (draft)", "Poster (brouillon)"), "Presentation", "powerpoint", 12, QColor(0x6D, 0x4C, 0x41), false},
    };
    // Grows by two before each use, so the eight templates are dated 2, 4 and so on up to 16 days
    // back, with the first row the newest.
    int age = 0;
    for (const auto& entry : templates) {
        // The files are titled in English whatever the reader's language. The entry is const, so
        // [] cannot add a missing key here: the text must contain en_US.
        const std::string title = entry.name["en_US"].get<std::string>();
        // The file is built only if the row asks for one; otherwise the field holds false. For a
        // "word" row the download is a Word file while the preview is a PDF with " (preview)"
        // added to the title, so the two can be told apart even when both are PDFs.
        store.create("research.template",
                     {{"name", entry.name},
                      {"total_download", entry.downloads},
                      {"category_id", categories.at(entry.category)},
                      {"image_1920", picture(entry.colour.lighter(140), entry.colour, 90, 120)},
                      {"document_type", entry.type},
                      {"favorite_partner_ids", Json::array()},
                      {"document_binary_content", entry.withDocument ? Json(documentOfType(entry.type, title)) : Json(false)},
                      {"preview_doc_binary_content", entry.withDocument ? Json(pdfDocument(title + " (preview)")) : Json(false)},
                      {"write_date", catalogue.daysAgo(age += 2)}});
    }
}

// Stores the institutes, each tied to a country and, in most cases, to a generated guideline PDF.
void seedGuidelines(RecordStore& store, const Catalogue& catalogue)
{
    struct Institute {
        // A plain string, unlike the course and template names: an institute has one name in all
        // languages.
        const char* name;
        // Must be a key of catalogue.countries, as the id is looked up when the record is created.
        const char* country;
        QColor colour;
        bool withGuideline;
    };
    // Cameroon has 28 rows here, so at least 26 must remain for its list to need a second page.
    // One of them has no guideline, as does the British school, so the case without a file shows
    // up in a long list and in a short one.
    const Institute institutes[] = {
        {"University of Lakeshore", "KE", QColor(0x0D, 0x47, 0xA1), true},
        {"Savanna Institute of Technology", "NG", QColor(0x1B, 0x5E, 0x20), true},
        {"Université de la Lagune", "CI", QColor(0xB7, 0x1C, 0x1C), true},
        {"École Supérieure du Fleuve", "SN", QColor(0x4A, 0x14, 0x8C), true},
        {"Highland Medical College", "GH", QColor(0x00, 0x60, 0x64), true},
        {"Northgate Business School", "GB", QColor(0x3E, 0x27, 0x23), false},
        // The demo person's country, with more institutes than one page of 25 holds.
        {"University of Mount Fako", "CM", QColor(0x1B, 0x5E, 0x20), true},
        {"Université des Sept Collines", "CM", QColor(0x0D, 0x47, 0xA1), true},
        {"Université du Wouri", "CM", QColor(0x01, 0x57, 0x9B), true},
        {"Université de la Sanaga", "CM", QColor(0x00, 0x60, 0x64), true},
        {"Grassfields University", "CM", QColor(0x33, 0x69, 0x1E), true},
        {"Université de l'Adamaoua", "CM", QColor(0x82, 0x77, 0x17), true},
        {"Université du Logone", "CM", QColor(0xBF, 0x36, 0x0C), true},
        {"Université de la Bénoué", "CM", QColor(0x4E, 0x34, 0x2E), true},
        {"Université de l'Est-Lobo", "CM", QColor(0x37, 0x47, 0x4F), true},
        {"Université du Dja", "CM", QColor(0x1A, 0x23, 0x7E), true},
        {"Menchum Valley University", "CM", QColor(0x00, 0x4D, 0x40), true},
        {"Catholic University of the Highlands", "CM", QColor(0x4A, 0x14, 0x8C), true},
        {"Protestant University of the Coast", "CM", QColor(0x88, 0x0E, 0x4F), true},
        {"École Polytechnique du Mfoundi", "CM", QColor(0xB7, 0x1C, 0x1C), true},
        {"École Normale Supérieure du Nyong", "CM", QColor(0x3E, 0x27, 0x23), true},
        {"Institut Supérieur de Gestion de Bonanjo", "CM", QColor(0x26, 0x32, 0x38), true},
        {"Institut Universitaire du Littoral", "CM", QColor(0x00, 0x69, 0x5C), true},
        {"Institute of Agronomy of the Noun", "CM", QColor(0x55, 0x8B, 0x2F), true},
        {"Faculty of Health Sciences of Limbe", "CM", QColor(0xAD, 0x14, 0x57), true},
        {"School of Public Health of Bamenda", "CM", QColor(0x28, 0x35, 0x93), true},
        {"Institut des Relations Internationales de Yaoundé", "CM", QColor(0x45, 0x27, 0xA0), true},
        {"École Supérieure de Journalisme du Centre", "CM", QColor(0xD8, 0x43, 0x15), true},
        {"Kumba Institute of Technology", "CM", QColor(0x00, 0x83, 0x8F), true},
        {"Université des Montagnes de l'Ouest", "CM", QColor(0x6A, 0x1B, 0x9A), true},
        {"Mbouda Higher Institute of Education", "CM", QColor(0x1B, 0x5E, 0x20), true},
        {"Institut Universitaire de Kribi", "CM", QColor(0x0D, 0x47, 0xA1), true},
        {"École des Mines de Meiganga", "CM", QColor(0x5D, 0x40, 0x37), true},
        {"Tiko School of Nursing", "CM", QColor(0x00, 0x79, 0x6B), false},
    };
    for (const auto& institute : institutes) {
        // The guideline's title is the institute's name followed by "writing guidelines". An
        // institute without one is still stored, with false in place of the file.
        store.create("academic.institute",
                     {{"name", institute.name},
                      {"image_1920", picture(institute.colour.lighter(150), institute.colour, 96, 96)},
                      {"country_id", catalogue.countries.at(institute.country)},
                      {"guideline_binary_content",
                       institute.withGuideline ? Json(pdfDocument(std::string(institute.name) + " writing guidelines")) : Json(false)}});
    }
}

} // namespace

void seedLibrary(RecordStore& store, Catalogue& catalogue)
{
    // Tags, categories and ids stay inside each function, so the parts can be reordered or left
    // out separately. Only the order in which records reach the store would change.
    seedCourses(store, catalogue);
    seedTemplates(store, catalogue);
    seedGuidelines(store, catalogue);
}

} // namespace velmora::standin::demo
