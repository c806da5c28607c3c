/*
 * Supplies reference lists for demo papers from a fixed table of citations. The caller picks a
 * starting place and a length, so different papers can show different stretches of the table, and
 * the same arguments give the same list.
 */
#include "records/demo/demo_paper_references.h"

#include <array>

namespace velmora::standin::demo {

namespace {

// The texts are HTML, with entities for ampersands and dashes and italics for titles, so new
// entries must be escaped the same way. Three of them have no DOI, which keeps that case in the
// demo data. The array size is deduced, so adding an entry also widens the round.
constexpr std::array kCitations = {
    "Jack, W., &amp; Suri, T. (2014). Risk sharing and transactions costs: Evidence from Kenya's mobile money revolution. "
    "<i>American Economic Review</i>, 104(1), 183&ndash;223. https://doi.org/10.5555/aer.104.1.183",
    "Suri, T., &amp; Jack, W. (2016). The long-run poverty and gender impacts of mobile money. <i>Science</i>, 354(6317), "
    "1288&ndash;1292. https://doi.org/10.5555/science.aah5309",
    "Mbiti, I., &amp; Weil, D. N. (2015). Mobile banking: The impact of M-Pesa in Kenya. In <i>African Successes</i> "
    "(pp. 247&ndash;293). University of Chicago Press.",
    "Aker, J. C., &amp; Mbiti, I. M. (2010). Mobile phones and economic development in Africa. <i>Journal of Economic "
    "Perspectives</i>, 24(3), 207&ndash;232. https://doi.org/10.5555/jep.24.3.207",
    "Demirg&uuml;&ccedil;-Kunt, A., Klapper, L., Singer, D., &amp; Ansar, S. (2018). <i>The Global Findex Database 2017</i>. "
    "World Bank. https://doi.org/10.5555/978-1-4648-1259-0",
    "Morawczynski, O. (2009). Exploring the usage and impact of transformational mobile financial services. <i>Journal of "
    "Eastern African Studies</i>, 3(3), 395&ndash;411. https://doi.org/10.5555/17531050903273719",
    "Dupas, P., &amp; Robinson, J. (2013). Why don't the poor save more? Evidence from health savings experiments. "
    "<i>American Economic Review</i>, 103(4), 1138&ndash;1171. https://doi.org/10.5555/aer.103.4.1138",
    "Karlan, D., Ratan, A. L., &amp; Zinman, J. (2014). Savings by and for the poor: A research review and agenda. <i>Review "
    "of Income and Wealth</i>, 60(1), 36&ndash;78.",
    "Riley, E. (2018). Mobile money and risk sharing against village shocks. <i>Journal of Development Economics</i>, 135, "
    "43&ndash;58. https://doi.org/10.5555/jdeveco.2018.06.015",
    "Munyegera, G. K., &amp; Matsumoto, T. (2016). Mobile money, remittances, and household welfare: Panel evidence from rural "
    "Uganda. <i>World Development</i>, 79, 127&ndash;137. https://doi.org/10.5555/worlddev.2015.11.006",
    "Ky, S., Rugemintwari, C., &amp; Sauviat, A. (2018). Does mobile money affect saving behaviour? Evidence from a developing "
    "country. <i>Journal of African Economies</i>, 27(3), 285&ndash;320. https://doi.org/10.5555/jae.ejx028",
    "Collins, D., Morduch, J., Rutherford, S., &amp; Ruthven, O. (2009). <i>Portfolios of the Poor: How the World's Poor Live "
    "on $2 a Day</i>. Princeton University Press.",
};

} // namespace

Json paperReferences(std::size_t count, std::size_t first)
{
    // Made an array explicitly, so a count of 0 gives an empty list instead of null.
    Json references = Json::array();
    for (std::size_t index = 0; index < count; ++index) {
        // The remainder wraps past the end of the table: a count of 3 from 11 takes the entries at
        // 11, 0 and 1. A start above 11 wraps too, and a count above 12 repeats citations.
        references.push_back({{"citation", kCitations[(first + index) % kCitations.size()]}});
    }
    return references;
}

} // namespace velmora::standin::demo
